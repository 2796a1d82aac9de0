/*
 * Builds and samples piecewise cubic curves over a key list kept sorted by time. The constructor
 * sorts and AddKey inserts in place, because Evaluate relies on that order for its end tests and
 * binary search. The factories just choose keys and tangents, then go through the same
 * constructor.
 */
#include "Engine/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine
{

namespace
{

bool EarlierKey(const Keyframe& a, const Keyframe& b)
{
    return a.time < b.time;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys))
{
    // Stable, so keys sharing a time keep their given order (a deliberate jump).
    std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value)
{
    return AnimationCurve({Keyframe(t0, value, 0.0f, 0.0f), Keyframe(t1, value, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Equal times would divide by zero in the slope, so the curve becomes one key holding v1.
    if (t0 == t1)
        return AnimationCurve({Keyframe(t0, v1)});
    // With both tangents equal to the slope the cubic collapses to a straight line: (0, 0) to (2,
    // 10) has slope 5 and gives 5 at time 1.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t0 == t1)
        return AnimationCurve({Keyframe(t0, v1)});
    return AnimationCurve({Keyframe(t0, v0, 0.0f, 0.0f), Keyframe(t1, v1, 0.0f, 0.0f)});
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0.0f;
    // Together the two end tests guarantee that the search below finds a key with another before
    // it.
    if (time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;

    // First key strictly after `time`; the one before it starts the segment, so dt > 0.
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // An infinite tangent would turn the sum below into infinity or NaN, so the segment holds k0's
    // value until k1's time.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
        return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key)
{
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey);
    const auto inserted = _keys.insert(at, key);
    return static_cast<int>(inserted - _keys.begin());
}

float AnimationCurve::Duration() const
{
    return _keys.empty() ? 0.0f : _keys.back().time;
}

} // namespace Engine
