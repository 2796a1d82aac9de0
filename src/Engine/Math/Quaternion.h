#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine
{

/// Unit rotation quaternion. Euler angles are degrees, applied Z, then X, then Y;
/// a positive rotation about +Y turns +Z toward +X.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Rotation whose +Z looks along `forward` and whose +Y is as close to `up` as possible.
    /// A zero forward gives identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) == *this.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    /// Same rotation (q and -q compare equal), within a small tolerance.
    bool operator==(Quaternion o) const;
};

} // namespace Engine
