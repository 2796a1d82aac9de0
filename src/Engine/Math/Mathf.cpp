/*
 * Implements the longer scalar helpers: wrapping, angle steps, easing and damping. Repeat is the
 * base for PingPong and DeltaAngle, and the other angle functions build on DeltaAngle to turn the
 * short way.
 */
#include "Engine/Math/Mathf.h"

namespace Engine
{

float Mathf::InverseLerp(float a, float b, float value)
{
    if (a == b)
        return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::Repeat(float t, float length)
{
    // Written as a negated test so that a NaN length is rejected too.
    if (!(length > 0.0f))
        return 0.0f;
    // Repeat(-30, 360) floors to -1 turn and gives 330.
    float r = t - std::floor(t / length) * length;
    // A tiny negative t rounds up to exactly `length`; the nearest value inside the range is 0.
    if (r >= length || r < 0.0f)
        r = 0.0f;
    return r;
}

float Mathf::DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 wraps to 340, which becomes -20; exactly 180 stays positive.
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t)
{
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    // Walk the short way round; the result stays continuous with `current`.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::PingPong(float t, float length)
{
    if (!(length > 0.0f))
        return 0.0f;
    const float r = Repeat(t, length * 2.0f);
    // PingPong(7, 5) wraps to 7 within 10, then gives 5 - 2 = 3.
    return length - Abs(r - length);
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

bool Mathf::Approximately(float a, float b)
{
    // The Epsilon floor matters near zero: without it, 0 and 0 would fail the strict comparison.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                        float maxSpeed)
{
    if (!(deltaTime > 0.0f))
        return current;
    // Keeps omega finite when the caller passes a zero or negative time.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Pade-style approximation of exp(-x); stable for large steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // Pulls the working target closer when the gap is too large for maxSpeed; goal keeps the real
    // one for the overshoot test.
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the output has passed the goal from either side. Velocity is cleared as well, or
    // the next call would carry on past it.
    if ((goal - current > 0.0f) == (output > goal))
    {
        output = goal;
        currentVelocity = 0.0f;
    }
    return output;
}

} // namespace Engine
