#pragma once

#include "Engine/Math/Geometry.h"
#include "Engine/Math/Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class Mesh;

/// A coarse depth picture of the large opaque surfaces a camera sees, drawn on the CPU, so that
/// items wholly behind them are left out before anything reaches the GPU. A software rasteriser
/// pays for every 4x4 block a hidden triangle touches even when the depth test then throws the
/// block away; in a tower seen from outside most of what lies in the view is behind a wall.
///
/// Conservative: a cell counts as covered only when its neighbours are covered too, at the
/// farthest of their depths, and an item is hidden only when every cell its box can touch is
/// covered nearer than the box's nearest corner. Nothing that could show a pixel is left out.
class OcclusionBuffer
{
  public:
    /// Starts a picture for a view of `pixelWidth` x `pixelHeight` pixels, a cell for every
    /// `cellPixels` x `cellPixels` of them.
    void Begin(const Matrix4x4& viewProjection, float pixelWidth, float pixelHeight, int cellPixels = 4);
    /// Draws the mesh's faces that would be drawn (front faces unless `doubleSided`).
    void AddOccluder(const Mesh& mesh, const Matrix4x4& model, bool doubleSided);
    /// Makes the covered cells conservative; call once after the last occluder.
    void Finish();
    /// Whether the box (in the model's space) is wholly behind what was drawn.
    bool IsHidden(const Bounds& bounds, const Matrix4x4& model) const;
    /// The same for a rect and depth CellRect gave.
    bool IsHidden(int x0, int y0, int x1, int y1, float nearestDepth) const;
    /// The visible cells the box can touch on screen (cell 1 is the first visible one) and its
    /// nearest depth: false when any corner is behind the camera.
    bool CellRect(const Bounds& bounds, const Matrix4x4& model, int& x0, int& y0, int& x1, int& y1,
                  float& nearestDepth) const;

    /// Whether any pixel of the rect (in the pixels Begin was given, from the bottom-left) may be
    /// left uncovered by the occluders; true everywhere before Finish or without occluders.
    bool AnyOpen(float x0, float y0, float x1, float y1) const;
    /// Whether any occluder covered a cell (nothing to test against otherwise).
    bool Empty() const { return !_anyCovered; }

  private:
    void DrawTriangle(const float* a, const float* b, const float* c);

    Matrix4x4 _viewProjection{};
    float _cellPixels = 4.0f;
    int _visibleWidth = 0;
    int _visibleHeight = 0;
    int _width = 0;
    int _height = 0;
    bool _anyCovered = false;
    /// Nearest occluder depth (NDC z) at each cell centre; +inf where nothing was drawn.
    std::vector<float> _raw;
    /// After Finish: the farthest of each cell's 3x3 neighbourhood.
    std::vector<float> _depth;
    /// Clip-space corners of the occluder being drawn (x, y, z, w per vertex).
    std::vector<float> _clip;
    /// Finish's first pass: the farthest of each cell and its left and right neighbours.
    std::vector<float> _rows;
};

} // namespace Engine
