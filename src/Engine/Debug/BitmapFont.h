#pragma once

#include "Engine/UI/UiDrawList.h"

#include <string_view>

namespace Engine
{

/// A built-in 5x7 pixel font for developer tools, so they need no font file and no UI toolkit.
/// Upper case, digits and common punctuation; lower case is drawn as upper case.
class BitmapFont
{
  public:
    /// Cell size in font pixels (glyph plus spacing).
    static constexpr int CellWidth = 6;
    static constexpr int CellHeight = 8;

    /// The glyph atlas (white on transparent), built once.
    static const UiTexture& Texture();
    /// Whether the glyph's pixel (column 0..4 from the left, row 0..6 from the top) is set.
    static bool GlyphPixel(char c, int column, int row);
    /// Adds one quad per visible character; the text's top-left corner is at (x, yTop) in window
    /// pixels from the bottom-left, each font pixel `scale` pixels wide. Vertices and indices only:
    /// the caller adds the draw command for `texture` (the index of Texture() in its list).
    static void AppendText(UiDrawList& list, std::string_view text, float x, float yTop, float scale, uint8_t r,
                           uint8_t g, uint8_t b, uint8_t a);
    static float TextWidth(std::string_view text, float scale);
};

} // namespace Engine
