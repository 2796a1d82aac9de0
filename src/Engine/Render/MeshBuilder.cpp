/*
 * Assembles meshes from simple shapes. Each shape adds vertices, which take the current transform
 * and colour as they are added, then joins them with triangles turned to face away from a point
 * inside the shape. Several shapes can therefore go into one mesh, each with its own placement and
 * paint, set before the shape is added. Build works out the normals, hands the data to a Mesh and
 * leaves the builder empty for the next one.
 */
#include "Engine/Render/MeshBuilder.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace Engine
{
// Affects vertices added from now on. The tint goes into the vertex alpha, and the alpha of
// `color` itself is ignored.
void MeshBuilder::SetColor(Color color, float tint)
{
    _r = Color::ToByte(color.r);
    _g = Color::ToByte(color.g);
    _b = Color::ToByte(color.b);
    _tint = Color::ToByte(tint);
}

// The position is transformed here and stored in model space, so changing the transform later does
// not move it. The returned index counts every vertex in the builder, not just this shape's.
uint32_t MeshBuilder::AddVertex(Vector3 localPosition)
{
    MeshVertex v;
    v.position = _transform.MultiplyPoint3x4(localPosition);
    v.r = _r;
    v.g = _g;
    v.b = _b;
    v.a = _tint;
    _vertices.push_back(v);
    return static_cast<uint32_t>(_vertices.size() - 1);
}

// Keeps the winding as given; ConvexTriangle is the one that corrects it.
void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c)
{
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

// Lets callers list corners in either order. If the face normal points towards `inside`, two
// corners are swapped. `inside` must already be transformed, like the stored positions; since the
// test runs after the transform, a mirroring transform still gives outward faces.
void MeshBuilder::ConvexTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 inside)
{
    const Vector3 pa = _vertices[a].position, pb = _vertices[b].position, pc = _vertices[c].position;
    Vector3 n = Vector3::Cross(pb - pa, pc - pa);
    Vector3 centre = (pa + pb + pc) / 3.0f;
    if (Vector3::Dot(n, centre - inside) < 0.0f)
        Triangle(a, c, b);
    else
        Triangle(a, b, c);
}

void MeshBuilder::Box(Vector3 center, Vector3 size)
{
    TaperedBox(center, size, {1.0f, 1.0f});
}

void MeshBuilder::TaperedBox(Vector3 center, Vector3 size, Vector2 topScale)
{
    const Vector3 h = size * 0.5f;
    std::array<uint32_t, 8> v{};
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i pick the corner: 1 for +X, 2 for the top, 4 for +Z. Corner 5 is thus +X,
        // bottom, +Z, and the face table relies on this numbering.
        const bool top = (i & 2) != 0;
        const float sx = (i & 1) ? 1.0f : -1.0f;
        const float sz = (i & 4) ? 1.0f : -1.0f;
        const float kx = top ? topScale.x : 1.0f;
        const float kz = top ? topScale.y : 1.0f;
        v[static_cast<size_t>(i)] = AddVertex(center + Vector3{sx * h.x * kx, top ? h.y : -h.y, sz * h.z * kz});
    }
    const Vector3 inside = _transform.MultiplyPoint3x4(center);
    // Faces as corner quads: -X, +X, -Y, +Y, -Z, +Z.
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces)
    {
        // Each quad is split along the diagonal from its first to its third corner.
        ConvexTriangle(v[f[0]], v[f[1]], v[f[2]], inside);
        ConvexTriangle(v[f[0]], v[f[2]], v[f[3]], inside);
    }
}

// Starts from an icosahedron and splits each triangle into four per subdivision: 20 faces, then
// 80, then 320. New points are pushed out to the unit sphere, and radius and centre are applied at
// the end.
void MeshBuilder::Sphere(Vector3 center, float radius, int subdivisions)
{
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<uint32_t, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                  {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                  {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                  {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (Vector3& p : points)
        p = p.Normalized();
    for (int s = 0; s < subdivisions; ++s)
    {
        // Neighbouring triangles share an edge, so its midpoint is remembered and reused. Separate
        // copies would each get a normal from one side only, and an outline pushed along them
        // would split.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto mid = [&](uint32_t a, uint32_t b) {
            // Sorted, because the two triangles on an edge may name its ends in opposite order.
            auto key = std::minmax(a, b);
            auto it = midpoints.find(key);
            if (it != midpoints.end())
                return it->second;
            points.push_back(((points[a] + points[b]) * 0.5f).Normalized());
            auto index = static_cast<uint32_t>(points.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::array<uint32_t, 3>> finer;
        for (const auto& f : faces)
        {
            uint32_t a = mid(f[0], f[1]), b = mid(f[1], f[2]), c = mid(f[2], f[0]);
            // Three corner triangles and the middle one replace the original.
            finer.push_back({f[0], a, c});
            finer.push_back({f[1], b, a});
            finer.push_back({f[2], c, b});
            finer.push_back({a, b, c});
        }
        faces = std::move(finer);
    }
    // Taken before adding anything, as the builder may already hold other shapes; the local face
    // indices are offset by it.
    const auto base = static_cast<uint32_t>(_vertices.size());
    for (const Vector3& p : points)
        AddVertex(center + p * radius);
    const Vector3 inside = _transform.MultiplyPoint3x4(center);
    for (const auto& f : faces)
        ConvexTriangle(base + f[0], base + f[1], base + f[2], inside);
}

void MeshBuilder::Cylinder(Vector3 center, float radius, float height, int segments)
{
    const float h = height * 0.5f;
    const auto base = static_cast<uint32_t>(_vertices.size());
    for (int i = 0; i < segments; ++i)
    {
        float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        Vector3 ring{std::cos(a) * radius, 0.0f, std::sin(a) * radius};
        // Bottom and top alternate, so segment i has its bottom vertex at base + 2i and its top
        // one at base + 2i + 1.
        AddVertex(center + ring + Vector3{0.0f, -h, 0.0f});
        AddVertex(center + ring + Vector3{0.0f, h, 0.0f});
    }
    const uint32_t bottom = AddVertex(center + Vector3{0.0f, -h, 0.0f});
    const uint32_t top = AddVertex(center + Vector3{0.0f, h, 0.0f});
    const Vector3 inside = _transform.MultiplyPoint3x4(center);
    for (int i = 0; i < segments; ++i)
    {
        // Wraps the last segment round to the first, closing the ring without duplicate vertices.
        auto j = static_cast<uint32_t>((i + 1) % segments);
        uint32_t b0 = base + static_cast<uint32_t>(i) * 2, t0 = b0 + 1;
        uint32_t b1 = base + j * 2, t1 = b1 + 1;
        // Two triangles for the side and one for each cap: 8 segments make 32 triangles from 18
        // vertices.
        ConvexTriangle(b0, t0, t1, inside);
        ConvexTriangle(b0, t1, b1, inside);
        ConvexTriangle(bottom, b0, b1, inside);
        ConvexTriangle(top, t0, t1, inside);
    }
}

void MeshBuilder::Cone(Vector3 center, float radius, float height, int segments)
{
    const float h = height * 0.5f;
    const auto base = static_cast<uint32_t>(_vertices.size());
    for (int i = 0; i < segments; ++i)
    {
        float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        AddVertex(center + Vector3{std::cos(a) * radius, -h, std::sin(a) * radius});
    }
    const uint32_t bottom = AddVertex(center + Vector3{0.0f, -h, 0.0f});
    const uint32_t apex = AddVertex(center + Vector3{0.0f, h, 0.0f});
    // The centroid of a cone sits a quarter of the way up: inside for every face.
    const Vector3 inside = _transform.MultiplyPoint3x4(center + Vector3{0.0f, -h * 0.5f, 0.0f});
    for (int i = 0; i < segments; ++i)
    {
        uint32_t a = base + static_cast<uint32_t>(i);
        uint32_t b = base + static_cast<uint32_t>((i + 1) % segments);
        // One side triangle up to the apex and one of the base disc per segment.
        ConvexTriangle(a, apex, b, inside);
        ConvexTriangle(bottom, a, b, inside);
    }
}

// `height` is the full height with both caps. Below twice the radius there is no straight part,
// and the result is a sphere of that radius, taller than asked.
void MeshBuilder::Capsule(Vector3 center, float radius, float height, int segments, int capRings)
{
    // Half the length of the straight part: height 2 and radius 0.5 leave 0.5 either side of the
    // centre.
    const float straight = Mathf::Max(0.0f, height * 0.5f - radius);
    const auto base = static_cast<uint32_t>(_vertices.size());
    // Rings from the bottom pole to the top pole: capRings per hemisphere, the equators doubled.
    std::vector<std::pair<float, float>> rings; // (y, ring radius)
    for (int r = capRings; r >= 0; --r)
    {
        // Divides by capRings + 1 so that no ring reaches 90 degrees, where it would shrink to the
        // pole. With capRings = 2 the rings lie at 60, 30 and 0 degrees; the poles are single
        // vertices added later.
        float a = static_cast<float>(r) / static_cast<float>(capRings + 1) * Mathf::PI * 0.5f;
        rings.emplace_back(-straight - std::sin(a) * radius, std::cos(a) * radius);
    }
    for (int r = 0; r <= capRings; ++r)
    {
        float a = static_cast<float>(r) / static_cast<float>(capRings + 1) * Mathf::PI * 0.5f;
        rings.emplace_back(straight + std::sin(a) * radius, std::cos(a) * radius);
    }
    for (const auto& [y, rr] : rings)
    {
        for (int i = 0; i < segments; ++i)
        {
            float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
            AddVertex(center + Vector3{std::cos(a) * rr, y, std::sin(a) * rr});
        }
    }
    const uint32_t bottom = AddVertex(center + Vector3{0.0f, -straight - radius, 0.0f});
    const uint32_t top = AddVertex(center + Vector3{0.0f, straight + radius, 0.0f});
    const Vector3 inside = _transform.MultiplyPoint3x4(center);
    // Index of a ring's vertex; i may equal `segments`, which wraps to the ring's first vertex.
    auto at = [&](size_t ring, int i) {
        return base + static_cast<uint32_t>(ring * static_cast<size_t>(segments)) + static_cast<uint32_t>(i % segments);
    };
    // Joins each ring to the next one up. The band between the two equators is the straight side,
    // and has no area when `straight` is 0.
    for (size_t r = 0; r + 1 < rings.size(); ++r)
    {
        for (int i = 0; i < segments; ++i)
        {
            ConvexTriangle(at(r, i), at(r + 1, i), at(r + 1, i + 1), inside);
            ConvexTriangle(at(r, i), at(r + 1, i + 1), at(r, i + 1), inside);
        }
    }
    for (int i = 0; i < segments; ++i)
    {
        // Fans close the gap between the poles and the outermost rings.
        ConvexTriangle(bottom, at(0, i), at(0, i + 1), inside);
        ConvexTriangle(top, at(rings.size() - 1, i), at(rings.size() - 1, i + 1), inside);
    }
}

void MeshBuilder::Plane(Vector3 center, float width, float depth, int cells)
{
    // `cells` is a divisor below, so it must be at least one.
    cells = Mathf::Max(cells, 1);
    const auto base = static_cast<uint32_t>(_vertices.size());
    // One more vertex than cells along each side: 2 cells make a 3 x 3 grid of 9 vertices and 8
    // triangles.
    const int n = cells + 1;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            AddVertex(center + Vector3{(static_cast<float>(x) / static_cast<float>(cells) - 0.5f) * width, 0.0f,
                                       (static_cast<float>(z) / static_cast<float>(cells) - 0.5f) * depth});
    // "Inside" is below the plane, so every triangle faces +Y (before the transform).
    const Vector3 inside = _transform.MultiplyPoint3x4(center + Vector3{0.0f, -1.0f, 0.0f});
    for (int z = 0; z < cells; ++z)
    {
        for (int x = 0; x < cells; ++x)
        {
            uint32_t i0 = base + static_cast<uint32_t>(z * n + x);
            // i1 is the next vertex along X, i2 the one a row further along Z, i3 the corner
            // opposite i0.
            uint32_t i1 = i0 + 1, i2 = i0 + static_cast<uint32_t>(n), i3 = i2 + 1;
            ConvexTriangle(i0, i2, i3, inside);
            ConvexTriangle(i0, i3, i1, inside);
        }
    }
}

void MeshBuilder::Quad(Vector3 center, float width, float height)
{
    const float w = width * 0.5f, h = height * 0.5f;
    uint32_t a = AddVertex(center + Vector3{-w, -h, 0.0f});
    uint32_t b = AddVertex(center + Vector3{-w, h, 0.0f});
    uint32_t c = AddVertex(center + Vector3{w, h, 0.0f});
    uint32_t d = AddVertex(center + Vector3{w, -h, 0.0f});
    // Placing the inside point at +Z makes the quad face -Z before the transform, towards a viewer
    // looking along +Z.
    const Vector3 inside = _transform.MultiplyPoint3x4(center + Vector3{0.0f, 0.0f, 1.0f});
    ConvexTriangle(a, b, c, inside);
    ConvexTriangle(a, c, d, inside);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name)
{
    // Normals are sums over the faces sharing a vertex, so they have to start from zero.
    for (MeshVertex& v : _vertices)
        v.normal = Vector3::Zero();
    for (size_t i = 0; i + 2 < _indices.size(); i += 3)
    {
        MeshVertex& a = _vertices[_indices[i]];
        MeshVertex& b = _vertices[_indices[i + 1]];
        MeshVertex& c = _vertices[_indices[i + 2]];
        // Area-weighted: the cross product's length is twice the triangle's area.
        Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (MeshVertex& v : _vertices)
        v.normal = v.normal.Normalized();
    auto mesh = std::make_shared<Mesh>(std::move(name), std::move(_vertices), std::move(_indices));
    // Moved-from vectors have no guaranteed contents, so they are cleared before reuse. The
    // transform is reset as well, but colour and tint carry over to the next mesh.
    _vertices.clear();
    _indices.clear();
    _transform = Matrix4x4::Identity();
    return mesh;
}

} // namespace Engine
