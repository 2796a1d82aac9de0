#pragma once

namespace Generic
{

/// Easing between two values.
struct Interp
{
    /// Fast start, soft landing: a + (b - a) * sin(t * pi / 2), with t clamped to [0, 1].
    static float SineIn(float a, float b, float t);
};

} // namespace Generic
