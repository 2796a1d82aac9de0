/*
 * Appends transformed quads and convex fans to a UiDrawList as indexed triangles. Both shapes
 * first ask for a draw command that fits the current texture and clip, then add vertices and
 * indices and raise that command's index count. The transform, texture and clip are state kept
 * between calls, so they must be set before the shapes they apply to.
 */
#include "Engine/UI/UiMeshWriter.h"

#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

UiVertex Colour(Color c)
{
    UiVertex v;
    v.r = Color::ToByte(c.r);
    v.g = Color::ToByte(c.g);
    v.b = Color::ToByte(c.b);
    v.a = Color::ToByte(c.a);
    return v;
}
} // namespace

void UiMeshWriter::SetTransform(const RectTransform& rect)
{
    const std::array<float, 6> m = rect.ScreenAffine();
    // The six values are two rows of three: the first gives screen x, the second screen y, each
    // ending in its translation.
    _a = m[0];
    _b = m[1];
    _tx = m[2];
    _c = m[3];
    _d = m[4];
    _ty = m[5];
}

// Must be called before the shape's indices are added, since a new command starts at the current
// end of the index list. The reference is valid only until another command is appended.
UiDrawCommand& UiMeshWriter::Command()
{
    auto& commands = _list.commands;
    if (!commands.empty())
    {
        UiDrawCommand& last = commands.back();
        bool sameClip =
            last.clip == _clipped && (!_clipped || (last.clipX == _clip.x && last.clipY == _clip.y &&
                                                    last.clipWidth == _clip.width && last.clipHeight == _clip.height));
        // The last command can grow only if its range ends where the index list ends: one starting
        // at 12 with 6 indices needs a list of 18.
        if (last.texture == _texture && sameClip &&
            last.firstIndex + last.indexCount == static_cast<uint32_t>(_list.indices.size()))
            return last;
    }
    UiDrawCommand& cmd = commands.emplace_back();
    cmd.texture = _texture;
    cmd.firstIndex = static_cast<uint32_t>(_list.indices.size());
    cmd.indexCount = 0;
    cmd.clip = _clipped;
    if (_clipped)
    {
        cmd.clipX = _clip.x;
        cmd.clipY = _clip.y;
        cmd.clipWidth = _clip.width;
        cmd.clipHeight = _clip.height;
    }
    return cmd;
}

uint32_t UiMeshWriter::AddVertex(float x, float y, float u, float v, const UiVertex& colour)
{
    UiVertex vertex = colour;
    vertex.x = _a * x + _b * y + _tx;
    vertex.y = _c * x + _d * y + _ty;
    vertex.u = u;
    vertex.v = v;
    _list.vertices.push_back(vertex);
    return static_cast<uint32_t>(_list.vertices.size() - 1);
}

void UiMeshWriter::Quad(float x0, float y0, float x1, float y1, float uLeft, float vBottom, float uRight, float vTop,
                        Color color, float skewBottom, float skewTop)
{
    // Empty or inverted quads add nothing, not even a command.
    if (x1 <= x0 || y1 <= y0)
        return;
    const UiVertex colour = Colour(color);
    UiDrawCommand& cmd = Command();
    // Written in place: this runs for every glyph and panel slice of every frame.
    auto& vertices = _list.vertices;
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    // Copies the colour into all four new vertices, so the loop sets only positions and texture
    // coordinates.
    vertices.resize(first + 4, colour);
    UiVertex* v = vertices.data() + first;
    // Corners go bottom-left, top-left, top-right, bottom-right. The skew is added before the
    // transform, so italics lean along the rectangle's own x axis.
    const float xs[4] = {x0 + skewBottom, x0 + skewTop, x1 + skewTop, x1 + skewBottom};
    const float ys[4] = {y0, y1, y1, y0};
    const float us[4] = {uLeft, uLeft, uRight, uRight};
    const float vs[4] = {vBottom, vTop, vTop, vBottom};
    for (int i = 0; i < 4; ++i)
    {
        v[i].x = _a * xs[i] + _b * ys[i] + _tx;
        v[i].y = _c * xs[i] + _d * ys[i] + _ty;
        v[i].u = us[i];
        v[i].v = vs[i];
    }
    auto& idx = _list.indices;
    const size_t at = idx.size();
    idx.resize(at + 6);
    uint32_t* out = idx.data() + at;
    out[0] = first;     // bottom-left
    out[1] = first + 1; // top-left
    out[2] = first + 2; // top-right
    out[3] = first;
    out[4] = first + 2;
    out[5] = first + 3; // bottom-right
    cmd.indexCount += 6;
    ++_quads;
}

// Yields count - 2 triangles that share the first point: five points give (0, 1, 2), (0, 2, 3) and
// (0, 3, 4).
void UiMeshWriter::Fan(const Vector2* points, const Vector2* uvs, int count, Color color)
{
    if (count < 3)
        return;
    UiVertex colour = Colour(color);
    UiDrawCommand& cmd = Command();
    uint32_t first = static_cast<uint32_t>(_list.vertices.size());
    for (int i = 0; i < count; ++i)
        AddVertex(points[i].x, points[i].y, uvs[i].x, uvs[i].y, colour);
    for (int i = 1; i + 1 < count; ++i)
    {
        _list.indices.push_back(first);
        _list.indices.push_back(first + static_cast<uint32_t>(i));
        _list.indices.push_back(first + static_cast<uint32_t>(i) + 1);
        cmd.indexCount += 3;
    }
}

} // namespace Engine
