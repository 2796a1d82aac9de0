#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine
{

struct Ray
{
    Vector3 origin{};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    /// The direction is normalised.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Axis-aligned box by centre and half size.
struct Bounds
{
    Vector3 center{};
    Vector3 extents{};

    Bounds() = default;
    /// `size` is the full size, edge to edge (not the half extents).
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents += Vector3::One() * (amount * 0.5f); }
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    /// Distance along the ray to the box, or false when it misses. Starts inside give 0.
    bool IntersectRay(const Ray& ray, float& distance) const;
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

/// 2D rectangle by minimum corner and size (screen space: y grows upward).
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    /// Inclusive of the minimum edges, exclusive of the maximum ones.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const
    {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
