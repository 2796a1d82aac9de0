/*
 * Takes over the vertex and index data and works out the bounds and id once, at construction.
 */
#include "Engine/Render/Mesh.h"

#include <atomic>
#include <cassert>

namespace Engine
{
namespace
{
// Atomic, so meshes built on different threads still get distinct ids.
std::atomic<uint32_t> g_nextMeshId{1};
} // namespace

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : _name(std::move(name)), _vertices(std::move(vertices)), _indices(std::move(indices)), _id(g_nextMeshId++)
{
    assert(_indices.size() % 3 == 0);
    if (_vertices.empty())
        return;
    Vector3 lo = _vertices[0].position;
    Vector3 hi = lo;
    for (const MeshVertex& v : _vertices)
    {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    _bounds.SetMinMax(lo, hi);
    // Squared distances are compared, leaving one square root for the end.
    float r2 = 0.0f;
    for (const MeshVertex& v : _vertices)
        r2 = Mathf::Max(r2, (v.position - _bounds.center).SqrMagnitude());
    _radius = Mathf::Sqrt(r2);
}

} // namespace Engine
