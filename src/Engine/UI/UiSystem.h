#pragma once

#include "Engine/Math/Vector2.h"

#include <vector>

namespace Engine
{

class Canvas;
struct UiDrawList;

/// The UI's frame work: the screen size canvases lay out for, the root canvases in drawing order,
/// and the draw list they produce. An engine service builds UiDrawList::Current() every frame in
/// the render step (order 850, before the renderer at 900); tests call BuildDrawList themselves.
class UiSystem
{
  public:
    /// In pixels; set from the application's window size when it starts.
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 pixels);

    /// Root canvases in drawing order (sorting order, then the order they were enabled).
    static const std::vector<Canvas*>& Canvases();
    /// Lays out every root canvas now.
    static void LayoutAll();
    /// Lays out and writes every canvas into `list` (cleared first), back to front.
    static void BuildDrawList(UiDrawList& list);
    static void BuildDrawList();

    /// Indices of the sprite and font atlases in the draw list being built (added on first use).
    static int SpriteTexture();
    static int FontTexture();

    // Canvas side.
    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);
};

} // namespace Engine
