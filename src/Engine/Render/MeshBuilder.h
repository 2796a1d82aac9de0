#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

/// Builds low-poly meshes out of simple solids. Each solid keeps its corners to itself (so parts
/// can differ in colour) and is wound outward; the current transform places it, which is how
/// composite parts (a helicopter, a gun) are put together. Sizes are full sizes in model units.
class MeshBuilder
{
  public:
    /// Colour of the following solids; `tint` (0..1) is how much the material colour applies.
    void SetColor(Color color, float tint = 1.0f);
    void SetTransform(const Matrix4x4& transform) { _transform = transform; }
    void ResetTransform() { _transform = Matrix4x4::Identity(); }

    void Box(Vector3 center, Vector3 size);
    /// A box whose top face is `topScale` (x, z) times its bottom face: noses, torsos, stocks.
    void TaperedBox(Vector3 center, Vector3 size, Vector2 topScale);
    /// Geodesic sphere: 0 subdivisions is an icosahedron (20 faces), 1 gives 80.
    void Sphere(Vector3 center, float radius, int subdivisions = 1);
    /// Upright (along Y), capped.
    void Cylinder(Vector3 center, float radius, float height, int segments = 10);
    /// Upright, base below the centre, apex above.
    void Cone(Vector3 center, float radius, float height, int segments = 10);
    /// Upright; `height` is the full height including both caps.
    void Capsule(Vector3 center, float radius, float height, int segments = 10, int capRings = 2);
    /// A flat rectangle in XZ facing +Y, split into `cells` x `cells` squares.
    void Plane(Vector3 center, float width, float depth, int cells = 1);
    /// A flat rectangle in XY facing -Z (toward a camera that looks along +Z).
    void Quad(Vector3 center, float width, float height);

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    /// Computes the outline normals and hands the mesh over; the builder is empty afterwards.
    std::shared_ptr<Mesh> Build(std::string name);

  private:
    uint32_t AddVertex(Vector3 localPosition);
    /// Adds a triangle of a convex solid, flipped if needed so that it faces away from `inside`.
    void ConvexTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 inside);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);

    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    Matrix4x4 _transform{};
    uint8_t _r = 255, _g = 255, _b = 255, _tint = 255;
};

} // namespace Engine
