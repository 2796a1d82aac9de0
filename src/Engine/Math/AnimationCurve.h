#pragma once

#include <vector>

namespace Engine
{

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
        : time(t), value(v), inTangent(in), outTangent(out)
    {
    }
};

/// A curve through keys with cubic Hermite segments (tangents in value per unit of time): before the
/// first key and after the last the end values hold; a segment whose tangent is infinite steps.
class AnimationCurve
{
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// 0 for an empty curve; the single key's value for a one-key curve.
    float Evaluate(float time) const;
    /// Keeps keys sorted by time (after any key already at the same time); returns the new key's index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    /// Time of the last key (0 when empty).
    float Duration() const;

  private:
    std::vector<Keyframe> _keys;
};

} // namespace Engine
