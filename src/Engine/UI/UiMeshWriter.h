#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"
#include "Engine/UI/UiDrawList.h"

#include <cstdint>

namespace Engine
{

class RectTransform;

/// Writes a graphic's quads into the frame's UiDrawList: positions given in the graphic's
/// rectangle space are mapped to screen pixels through its RectTransform, and consecutive quads
/// with the same texture and clip share one draw command.
class UiMeshWriter
{
  public:
    explicit UiMeshWriter(UiDrawList& list) : _list(list) {}

    /// Maps rectangle space to the screen for the following quads.
    void SetTransform(const RectTransform& rect);
    void SetTexture(int texture) { _texture = texture; }
    void SetClip(bool clipped, const Rect& clip)
    {
        _clipped = clipped;
        _clip = clip;
    }

    /// An axis-aligned quad in rectangle space: (x0, y0) bottom-left to (x1, y1) top-right, with the
    /// texture coordinates of its left, bottom, right and top edges. `skewBottom`/`skewTop` shift the
    /// bottom and top edges sideways (italics).
    void Quad(float x0, float y0, float x1, float y1, float uLeft, float vBottom, float uRight, float vTop, Color color,
              float skewBottom = 0.0f, float skewTop = 0.0f);
    /// A convex polygon as a fan around points[0]; positions and texture coordinates per point.
    void Fan(const Vector2* points, const Vector2* uvs, int count, Color color);

    /// Quads written through this writer.
    int QuadCount() const { return _quads; }

  private:
    UiDrawCommand& Command();
    uint32_t AddVertex(float x, float y, float u, float v, const UiVertex& colour);

    UiDrawList& _list;
    int _texture = -1;
    bool _clipped = false;
    Rect _clip{};
    float _a = 1.0f, _b = 0.0f, _c = 0.0f, _d = 1.0f, _tx = 0.0f, _ty = 0.0f;
    int _quads = 0;
};

} // namespace Engine
