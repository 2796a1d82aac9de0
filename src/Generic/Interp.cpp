/*
 * Eases between two values along a quarter sine wave; at t = 0.5 about 71% is covered.
 */
#include "Generic/Interp.h"

#include "Engine/Math/Mathf.h"

namespace Generic
{

float Interp::SineIn(float a, float b, float t)
{
    t = Engine::Mathf::Clamp01(t);
    return a + (b - a) * Engine::Mathf::Sin(t * Engine::Mathf::PI * 0.5f);
}

} // namespace Generic
