/*
 * Provides the three- and four-component float vectors, passed mostly by value. Vector3 carries
 * the geometry: its products, lengths and interpolations build on Dot, Cross and SqrMagnitude.
 * Vector4 is plain storage with indexing and conversions to and from Vector3. The two differ in
 * equality, as Vector3 compares within a tolerance and Vector4 exactly.
 */
#pragma once

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector2.h"

namespace Engine
{

/// Left-handed: +X right, +Y up, +Z forward.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    // Explicit because z is lost; the conversion from Vector2 above is explicit too and sets z to
    // 0.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // The index is not range-checked: anything other than 0 or 1 reads z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Returns a reference so that a component can be written by index; here too, any index but 0
    // or 1 reaches z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // No check for zero: the result is then infinite or NaN, so lengths must be tested before
    // dividing.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    /// Approximate equality (squared distance below 1e-10), as gameplay comparisons expect.
    bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    /// Unit vector, or zero for a (near) zero vector.
    Vector3 Normalized() const;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result. Right crossed with Up gives
    // Forward, and Up crossed with Forward gives Right. The length is the product of both lengths
    // and the sine of the angle, hence zero for parallel vectors.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // Leaves t alone, so values outside 0..1 extrapolate along the line; Lerp clamps t and then
    // calls this.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    /// Unsigned angle between the two directions, in degrees [0, 180].
    static float Angle(Vector3 from, Vector3 to);
    /// Angle from `from` to `to` in degrees, signed by the side of `axis` the turn is on.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The part of v along onNormal, which may have any length; a vanishing onNormal gives zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // Subtracts Project from v, so a vanishing planeNormal leaves v unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    // A vector already within maxLength comes back untouched, which also keeps a zero vector away
    // from the division.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    /// Spherical interpolation of directions (magnitudes interpolate linearly); t clamped.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // Taken per component, so the minimum and maximum of two points are the opposite corners of
    // the box around them.
    static Vector3 Min(Vector3 a, Vector3 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
};

// Lets the scalar stand on the left, as in 2.0f * v.
constexpr Vector3 operator*(float s, Vector3 v)
{
    return v * s;
}

struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it, so a homogeneous point must be divided by the caller first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    // Any index other than 0, 1 or 2 reads w.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    // Exact comparison of all four components: values that differ by a rounding error are unequal,
    // and a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector4&) const = default;
};

} // namespace Engine
