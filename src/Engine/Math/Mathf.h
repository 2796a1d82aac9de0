#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{

/// Scalar helpers. Angles are degrees unless a name says otherwise.
struct Mathf
{
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = std::numeric_limits<float>::epsilon();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// 0 when value == a, 1 when value == b; clamped; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    /// Shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Wraps t into [0, length).
    static float Repeat(float t, float length);
    /// Bounces t between 0 and length.
    static float PingPong(float t, float length);
    static float SmoothStep(float from, float to, float t);
    /// True when the values differ by less than a small tolerance scaled to their magnitude.
    static bool Approximately(float a, float b);
    static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    /// Input clamped to [-1, 1] so rounding noise never yields NaN.
    static float Asin(float v) { return std::asin(Clamp(v, -1.0f, 1.0f)); }
    static float Acos(float v) { return std::acos(Clamp(v, -1.0f, 1.0f)); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    /// Critically damped follow of `target`, reaching it in roughly `smoothTime` seconds.
    /// `currentVelocity` is caller state (units per second) carried between calls; `deltaTime` in
    /// seconds. Never overshoots the target; speed is capped at `maxSpeed`.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
};

} // namespace Engine
