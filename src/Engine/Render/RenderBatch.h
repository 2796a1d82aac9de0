#pragma once

#include <cstdint>
#include <vector>

namespace Engine
{

class RenderQueue;

/// A mesh corner already in world space with its material applied, ready to draw as is.
struct WorldVertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    /// World-space outline normal.
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    /// Albedo (vertex colour tinted by the material) and opacity.
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float er = 0.0f, eg = 0.0f, eb = 0.0f;
    /// WorldVertex::Unlit | WorldVertex::ReceiveShadows.
    float flags = 0.0f;

    static constexpr float Unlit = 1.0f;
    static constexpr float ReceiveShadows = 2.0f;
};

struct IndexRange
{
    uint32_t first = 0;
    uint32_t count = 0;
};

/// Every item of a RenderQueue transformed into one vertex and one index stream, so that a run of
/// items drawn with the same state is a single draw call. A software rasteriser pays for each
/// draw and each instance, not for a few thousand vertices transformed here; consecutive items'
/// index ranges are contiguous, so any run of them is one range.
class RenderBatch
{
  public:
    /// Items [skipFirst, skipFirst + skipCount) get empty ranges and no vertices: the backend
    /// already holds what they would draw (the kept shadow map).
    void Build(const RenderQueue& queue, uint32_t skipFirst = 0, uint32_t skipCount = 0);
    /// The index range of items [first, first + count).
    IndexRange Range(uint32_t first, uint32_t count) const;

    std::vector<WorldVertex> vertices;
    std::vector<uint32_t> indices;
    /// Per queue item.
    std::vector<IndexRange> itemRanges;
};

} // namespace Engine
