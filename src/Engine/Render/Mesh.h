#pragma once

#include "Engine/Math/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

/// One mesh corner. Shading is flat (each triangle lit by its own plane), so the normal is only
/// used to push outlines outward: it is the average of the faces that share the corner.
struct MeshVertex
{
    Vector3 position{};
    Vector3 normal{};
    /// Vertex colour. Alpha is not transparency but how much the material colour tints this
    /// corner: 255 takes the material colour fully (a skin recolours it), 0 keeps the vertex colour
    /// (a helicopter's windows stay glass-blue whatever its paint).
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// Triangles in model space. Front faces wind clockwise seen from outside (left-handed), so
/// Cross(b - a, c - a) points out of the surface. Immutable once built.
class Mesh
{
  public:
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    const std::string& Name() const { return _name; }
    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    /// Model-space box around every vertex.
    const Bounds& GetBounds() const { return _bounds; }
    /// Radius of a sphere about the box centre that holds every vertex.
    float BoundingRadius() const { return _radius; }
    /// Unique for the life of the process, never reused (safe as a cache key).
    uint32_t Id() const { return _id; }

  private:
    std::string _name;
    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    Bounds _bounds{};
    float _radius = 0.0f;
    uint32_t _id = 0;
};

} // namespace Engine
