#include "Engine/Render/OcclusionBuffer.h"

#include "Engine/Math/Mathf.h"
#include "Engine/Render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{
namespace
{
constexpr float kFar = std::numeric_limits<float>::infinity();
// Corners this close to the camera plane (or behind it) cannot be projected safely.
constexpr float kMinW = 1e-3f;
// Depth an item must lie behind the occluders by, in NDC, against rounding in the two paths.
constexpr float kDepthMargin = 1e-5f;
// More cells than any picture has in a row.
constexpr float kSpan = 1e6f;

// A cell index from a coordinate that may lie far off the picture (or be NaN, which falls to
// the low end): clamped before the cast, which would overflow otherwise.
int CellIndex(float v)
{
    return static_cast<int>(v >= -kSpan ? (v <= kSpan ? v : kSpan) : -kSpan);
}
} // namespace

void OcclusionBuffer::Begin(const Matrix4x4& viewProjection, float pixelWidth, float pixelHeight, int cellPixels)
{
    const float cell = static_cast<float>(std::max(cellPixels, 1));
    _cellPixels = cell;
    _viewProjection = viewProjection;
    // A cell of margin all round: the cells along the picture's edge need neighbours to be judged.
    _visibleWidth = std::clamp(CellIndex(std::ceil(pixelWidth / cell)), 1, 4096);
    _visibleHeight = std::clamp(CellIndex(std::ceil(pixelHeight / cell)), 1, 4096);
    _width = _visibleWidth + 2;
    _height = _visibleHeight + 2;
    _raw.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), kFar);
    _depth.clear();
    _anyCovered = false;
}

void OcclusionBuffer::AddOccluder(const Mesh& mesh, const Matrix4x4& model, bool doubleSided)
{
    const Matrix4x4 m = _viewProjection * model;
    const std::vector<MeshVertex>& vertices = mesh.Vertices();
    _clip.resize(vertices.size() * 4);
    const float w = static_cast<float>(_visibleWidth), h = static_cast<float>(_visibleHeight);
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const Vector3 p = vertices[i].position;
        const Vector4 c = m * Vector4{p.x, p.y, p.z, 1.0f};
        float* out = &_clip[i * 4];
        out[3] = c.w;
        if (c.w <= kMinW)
            continue;
        // Cells, with y up like the window; depth as the depth buffer would hold it.
        out[0] = (c.x / c.w * 0.5f + 0.5f) * w + 1.0f;
        out[1] = (c.y / c.w * 0.5f + 0.5f) * h + 1.0f;
        out[2] = c.z / c.w;
    }
    const std::vector<uint32_t>& indices = mesh.Indices();
    const size_t count = vertices.size();
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count)
            continue;
        const float* a = &_clip[indices[i] * 4];
        const float* b = &_clip[indices[i + 1] * 4];
        const float* c = &_clip[indices[i + 2] * 4];
        // A face through the camera plane is left out: it can only cover less than it seems.
        // So is one with a corner that is not a number.
        if (!(a[3] > kMinW && b[3] > kMinW && c[3] > kMinW) ||
            !std::isfinite(a[0] + a[1] + a[2] + b[0] + b[1] + b[2] + c[0] + c[1] + c[2]))
            continue;
        const float area = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
        // Front faces wind clockwise on screen; the GPU culls the others, so they hide nothing.
        if (area < 0.0f)
            DrawTriangle(a, c, b);
        else if (doubleSided && area > 0.0f)
            DrawTriangle(a, b, c);
    }
}

void OcclusionBuffer::DrawTriangle(const float* a, const float* b, const float* c)
{
    // Counter-clockwise from here on: inside is where all three edge functions are >= 0.
    const float minY = std::min({a[1], b[1], c[1]}), maxY = std::max({a[1], b[1], c[1]});
    const float minX = std::min({a[0], b[0], c[0]}), maxX = std::max({a[0], b[0], c[0]});
    // Cell centres sit at i + 0.5.
    const int x0 = std::max(0, CellIndex(std::ceil(minX - 0.5f)));
    const int x1 = std::min(_width - 1, CellIndex(std::floor(maxX - 0.5f)));
    const int y0 = std::max(0, CellIndex(std::ceil(minY - 0.5f)));
    const int y1 = std::min(_height - 1, CellIndex(std::floor(maxY - 0.5f)));
    if (x0 > x1 || y0 > y1)
        return;
    const float area = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
    if (area <= 1e-8f)
        return;
    const float inv = 1.0f / area;
    // Edge functions and depth are affine in x and y. Each row takes the span where all three
    // edges agree, so the work is the cells covered, not the triangle's bounding box.
    const float* p[3] = {b, c, a};
    const float* q[3] = {c, a, b};
    float dx[3], dy[3], e0[3];
    const float sx = static_cast<float>(x0) + 0.5f, sy = static_cast<float>(y0) + 0.5f;
    for (int i = 0; i < 3; ++i)
    {
        dx[i] = -(q[i][1] - p[i][1]);
        dy[i] = q[i][0] - p[i][0];
        // A thousandth of a cell of slack: a centre on an edge two faces share would otherwise
        // fall to rounding on both sides and leave a crack.
        e0[i] = (q[i][0] - p[i][0]) * (sy - p[i][1]) - (q[i][1] - p[i][1]) * (sx - p[i][0]) +
                1e-3f * (std::abs(dx[i]) + std::abs(dy[i]));
    }
    // Depth = (eA * za + eB * zb + eC * zc) / area, itself affine (the slack shifts it by nothing
    // that matters).
    const float za = a[2] * inv, zb = b[2] * inv, zc = c[2] * inv;
    const float z0 = e0[0] * za + e0[1] * zb + e0[2] * zc;
    const float zdx = dx[0] * za + dx[1] * zb + dx[2] * zc;
    const float zdy = dy[0] * za + dy[1] * zb + dy[2] * zc;
    for (int y = y0; y <= y1; ++y)
    {
        const float ry = static_cast<float>(y - y0);
        int from = x0, to = x1;
        for (int i = 0; i < 3 && from <= to; ++i)
        {
            const float e = e0[i] + dy[i] * ry; // at column x0
            // Clamped before the cast: a sliver's bound can lie far off the picture.
            if (dx[i] > 0.0f)
                from = std::max(from, x0 + static_cast<int>(std::ceil(std::clamp(-e / dx[i], -1.0f, kSpan))));
            else if (dx[i] < 0.0f)
                to = std::min(to, x0 + static_cast<int>(std::floor(std::clamp(e / -dx[i], -1.0f, kSpan))));
            else if (e < 0.0f)
                to = from - 1;
        }
        if (from > to)
            continue;
        _anyCovered = true;
        float* row = &_raw[static_cast<size_t>(y) * static_cast<size_t>(_width)];
        const float zRow = z0 + zdy * ry;
        for (int x = from; x <= to; ++x)
        {
            const float z = zRow + zdx * static_cast<float>(x - x0);
            row[x] = z < row[x] ? z : row[x];
        }
    }
}

void OcclusionBuffer::Finish()
{
    _depth.assign(_raw.size(), kFar);
    if (!_anyCovered)
        return;
    // A cell centre inside a face says little about the rest of the cell; with its eight
    // neighbours covered as well it is covered all over, no nearer than the farthest of them.
    // The margin's own outer neighbours do not exist; the margin is never tested.
    std::vector<float>& rows = _rows;
    rows.assign(_raw.size(), kFar);
    for (int y = 0; y < _height; ++y)
    {
        const float* in = &_raw[static_cast<size_t>(y) * static_cast<size_t>(_width)];
        float* out = &rows[static_cast<size_t>(y) * static_cast<size_t>(_width)];
        for (int x = 0; x < _width; ++x)
        {
            float v = in[x];
            if (x > 0)
                v = std::max(v, in[x - 1]);
            if (x + 1 < _width)
                v = std::max(v, in[x + 1]);
            out[x] = v;
        }
    }
    for (int y = 0; y < _height; ++y)
    {
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(_width);
        for (int x = 0; x < _width; ++x)
        {
            float v = rows[at + static_cast<size_t>(x)];
            if (y > 0)
                v = std::max(v, rows[at - static_cast<size_t>(_width) + static_cast<size_t>(x)]);
            if (y + 1 < _height)
                v = std::max(v, rows[at + static_cast<size_t>(_width) + static_cast<size_t>(x)]);
            _depth[at + static_cast<size_t>(x)] = v;
        }
    }
}

bool OcclusionBuffer::CellRect(const Bounds& bounds, const Matrix4x4& model, int& x0, int& y0, int& x1, int& y1,
                               float& nearestDepth) const
{
    const Matrix4x4 m = _viewProjection * model;
    const Vector3 lo = bounds.Min(), hi = bounds.Max();
    float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar, minZ = kFar;
    for (int i = 0; i < 8; ++i)
    {
        const Vector4 c = m * Vector4{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1.0f};
        if (!(c.w > kMinW))
            return false;
        const float x = (c.x / c.w * 0.5f + 0.5f) * static_cast<float>(_visibleWidth) + 1.0f;
        const float y = (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(_visibleHeight) + 1.0f;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        minZ = std::min(minZ, c.z / c.w);
    }
    // Every visible cell the box's outline on screen reaches into, even by a sliver.
    // A box with a corner that is not a number (a body thrown to infinity) is never hidden.
    if (!std::isfinite(minX + maxX + minY + maxY + minZ))
        return false;
    x0 = std::max(1, CellIndex(std::floor(minX)));
    y0 = std::max(1, CellIndex(std::floor(minY)));
    x1 = std::min(_visibleWidth, CellIndex(std::floor(maxX)));
    y1 = std::min(_visibleHeight, CellIndex(std::floor(maxY)));
    nearestDepth = minZ;
    return true;
}

bool OcclusionBuffer::IsHidden(const Bounds& bounds, const Matrix4x4& model) const
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float nearest = 0.0f;
    return CellRect(bounds, model, x0, y0, x1, y1, nearest) && IsHidden(x0, y0, x1, y1, nearest);
}

bool OcclusionBuffer::IsHidden(int x0, int y0, int x1, int y1, float nearest) const
{
    if (!_anyCovered || _depth.empty())
        return false;
    if (x0 > x1 || y0 > y1)
        return false; // off the picture: the frustum decides, not this
    const float limit = nearest - kDepthMargin;
    for (int y = y0; y <= y1; ++y)
    {
        const float* row = &_depth[static_cast<size_t>(y) * static_cast<size_t>(_width)];
        for (int x = x0; x <= x1; ++x)
            if (!(row[x] < limit))
                return false;
    }
    return true;
}

bool OcclusionBuffer::AnyOpen(float x0, float y0, float x1, float y1) const
{
    if (!_anyCovered || _depth.empty())
        return true;
    // Every cell the rect reaches into, even by a sliver; cell 1 is the first visible one.
    const int cx0 = std::max(1, CellIndex(std::floor(x0 / _cellPixels)) + 1);
    const int cy0 = std::max(1, CellIndex(std::floor(y0 / _cellPixels)) + 1);
    const int cx1 = std::min(_visibleWidth, CellIndex(std::ceil(x1 / _cellPixels)));
    const int cy1 = std::min(_visibleHeight, CellIndex(std::ceil(y1 / _cellPixels)));
    for (int y = cy0; y <= cy1; ++y)
    {
        const float* row = &_depth[static_cast<size_t>(y) * static_cast<size_t>(_width)];
        for (int x = cx0; x <= cx1; ++x)
            if (row[x] == kFar)
                return true;
    }
    return false;
}

} // namespace Engine
