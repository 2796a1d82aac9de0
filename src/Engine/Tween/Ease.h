#pragma once

namespace Engine
{

/// Shape of a tween's progress over its duration.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
};

/// Eased progress for `t` in [0, 1] (clamped); 0 at t = 0 and 1 at t = 1 exactly.
/// Back eases: `overshootOrAmplitude` is the overshoot (negative: 1.70158); InOutBack scales it by 1.525.
/// OutElastic: `overshootOrAmplitude` is the amplitude (negative: 1; below 1 counts as 1) and
/// `period` the oscillation period as a fraction of the duration (negative: 0.3).
float EaseValue(Ease ease, float t, float overshootOrAmplitude = -1.0f, float period = -1.0f);

} // namespace Engine
