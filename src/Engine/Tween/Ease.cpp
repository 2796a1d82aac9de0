/*
 * Maps linear progress to eased progress with one closed formula per curve. Inputs at or beyond
 * the ends return before the switch, so the formulas handle just the open range between 0 and 1.
 * The function keeps no state, so equal arguments give equal results in any order of calls.
 */
#include "Engine/Tween/Ease.h"

#include "Engine/Math/Mathf.h"

#include <cmath>

namespace Engine
{
namespace
{
constexpr float kDefaultOvershoot = 1.70158f;
constexpr float kDefaultPeriod = 0.3f;
constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;
} // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period)
{
    // Exact ends whatever the formula's rounding, so finished tweens land on their end values.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    const float s = overshootOrAmplitude < 0.0f ? kDefaultOvershoot : overshootOrAmplitude;
    switch (ease)
    {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f)
                return 2.0f * t * t;
            // The second half mirrors the first: t = 0.75 gives u = 0.5 and 1 - 0.125 = 0.875.
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f)
                return 4.0f * t * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
        case Ease::InBack:
            // Dips below 0 first: with s = 1.70158, t = 0.5 gives about -0.088, and OutBack gives
            // the mirror value 1.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            const float c = s * 1.525f;
            if (t < 0.5f)
            {
                const float u = 2.0f * t;
                return 0.5f * (u * u * ((c + 1.0f) * u - c));
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((c + 1.0f) * u + c) + 2.0f);
        }
        case Ease::OutElastic: {
            // Reads the raw argument, not s, whose default is meant for the back curves. asin
            // below needs 1 / amplitude to be at most 1.
            const float amplitude = overshootOrAmplitude < 1.0f ? 1.0f : overshootOrAmplitude;
            // Zero also selects the default, as the period is a divisor below.
            const float p = period <= 0.0f ? kDefaultPeriod : period;
            // Phase shift so the curve leaves 0 at t = 0; a quarter period when the amplitude is 1.
            const float shift = p / kTwoPi * std::asin(1.0f / amplitude);
            return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / p) + 1.0f;
        }
    }
    return t;
}

} // namespace Engine
