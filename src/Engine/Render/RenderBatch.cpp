/*
 * Flattens the queue's items into shared vertex and index streams, moving positions and normals to
 * world space and baking colour, emission and flags into each vertex. Build must run before Range,
 * which reads the itemRanges it filled. Skipped items still get an entry, so an item has the same
 * index in the queue and in itemRanges.
 */
#include "Engine/Render/RenderBatch.h"

#include "Engine/Render/Mesh.h"
#include "Engine/Render/RenderQueue.h"

#include <cmath>

namespace Engine
{
void RenderBatch::Build(const RenderQueue& queue, uint32_t skipFirst, uint32_t skipCount)
{
    vertices.clear();
    indices.clear();
    itemRanges.clear();
    for (uint32_t index = 0; index < queue.items.size(); ++index)
    {
        const DrawItem& item = queue.items[index];
        // Unsigned subtraction lets one comparison test both ends: with skipFirst 5 and skipCount
        // 3, index 4 wraps to a huge number and is kept, while 7 gives 2 and is skipped.
        if (index - skipFirst < skipCount)
        {
            itemRanges.push_back({static_cast<uint32_t>(indices.size()), 0});
            continue;
        }
        const Mesh& mesh = *item.mesh;
        const auto base = static_cast<uint32_t>(vertices.size());
        const float* m = item.model.m;
        const float opacity = item.fill < 1.0f ? item.color.a * item.fill : item.color.a;
        const uint8_t alpha = Color::ToByte(opacity);
        float flags = 0.0f;
        if (item.flags & DrawItem::Unlit)
            flags += WorldVertex::Unlit;
        if (item.flags & DrawItem::ReceiveShadows)
            flags += WorldVertex::ReceiveShadows;
        for (const MeshVertex& v : mesh.Vertices())
        {
            WorldVertex w;
            const Vector3 p = v.position, n = v.normal;
            w.x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
            w.y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
            w.z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
            // Direction only: good enough to push an outline outward, even under uneven scale.
            float nx = m[0] * n.x + m[4] * n.y + m[8] * n.z;
            float ny = m[1] * n.x + m[5] * n.y + m[9] * n.z;
            float nz = m[2] * n.x + m[6] * n.y + m[10] * n.z;
            const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (len > 0.0f)
            {
                nx /= len;
                ny /= len;
                nz /= len;
            }
            w.nx = nx;
            w.ny = ny;
            w.nz = nz;
            // The vertex alpha says how much the material colour applies to this corner.
            const float tint = v.a / 255.0f;
            const float vr = v.r / 255.0f, vg = v.g / 255.0f, vb = v.b / 255.0f;
            // Tint 0 keeps the vertex colour and 1 multiplies it fully: vr 0.8, material red 0.5
            // and tint 0.5 give 0.6.
            w.r = Color::ToByte(vr + (vr * item.color.r - vr) * tint);
            w.g = Color::ToByte(vg + (vg * item.color.g - vg) * tint);
            w.b = Color::ToByte(vb + (vb * item.color.b - vb) * tint);
            w.a = alpha;
            w.er = item.emission.r;
            w.eg = item.emission.g;
            w.eb = item.emission.b;
            w.flags = flags;
            vertices.push_back(w);
        }
        const auto first = static_cast<uint32_t>(indices.size());
        // Mesh indices count from the mesh's own first vertex, so base shifts them to its place in
        // the shared stream.
        for (uint32_t i : mesh.Indices())
            indices.push_back(base + i);
        itemRanges.push_back({first, static_cast<uint32_t>(mesh.Indices().size())});
    }
}

IndexRange RenderBatch::Range(uint32_t first, uint32_t count) const
{
    if (count == 0)
        return {0, 0};
    const IndexRange& a = itemRanges[first];
    const IndexRange& b = itemRanges[first + count - 1];
    // Empty ranges start where the next item's indices begin, so a run may include them: {0, 36},
    // {36, 0}, {36, 6} give {0, 42}.
    return {a.first, b.first + b.count - a.first};
}

} // namespace Engine
