#pragma once

#include "Engine/UI/UiEnums.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{

/// One baked glyph. Positions are relative to the pen on the baseline, y up, in pixels at the bake
/// size (one em = FontAtlas::kBakeSize); scale by fontSize / kBakeSize.
struct Glyph
{
    uint32_t codepoint = 0;
    float x0 = 0.0f; // left
    float y0 = 0.0f; // bottom
    float x1 = 0.0f; // right
    float y1 = 0.0f; // top
    /// Texture coordinates; v0 is the glyph's top edge (first atlas row = v 0).
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    float advance = 0.0f;
    /// False for glyphs with nothing to draw (space).
    bool visible = false;
};

/// Regular, bold and display faces baked into one coverage atlas with stb_truetype. A font that cannot be
/// read is reported (Error()) and replaced by boxes with the same metrics for every face, so text
/// still lays out and measures deterministically.
class FontAtlas
{
  public:
    static constexpr float kBakeSize = 64.0f;
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// DejaVu Sans (regular and bold) and the display face, baked on first use and kept for the
    /// process.
    static const FontAtlas& Default();
    /// The font file the default atlas bakes as its display face. Takes effect only before the
    /// default atlas is first used (games call it while they start up); a file that cannot be read
    /// is logged and the bold face stands in for it.
    static void SetDisplayFontPath(std::string path);
    static const std::string& DisplayFontPath();

    /// An empty `displayPath` bakes the bold face as the display face.
    FontAtlas(const std::string& regularPath, const std::string& boldPath, const std::string& displayPath = {});

    /// False when a font file could not be read: every glyph is a box.
    bool Valid() const { return _valid; }
    /// Why the fonts are not valid; empty when they are.
    const std::string& Error() const { return _error; }

    /// The glyph for a code point, or the replacement ('?' or a box) when the font lacks it.
    const Glyph& GetGlyph(uint32_t codepoint, FontStyle style) const;
    bool HasGlyph(uint32_t codepoint, FontStyle style) const;
    /// Extra advance between two glyphs, in bake pixels (usually negative or 0).
    float Kerning(uint32_t left, uint32_t right, FontStyle style) const;

    /// Font metrics in bake pixels (regular face): ascent above the baseline, descent below it
    /// (negative), and the gap between lines.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineGap() const { return _lineGap; }
    /// Baseline to baseline at one em, in bake pixels.
    float LineHeight() const { return _ascent - _descent + _lineGap; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// width * height coverage bytes, first row at the top.
    const std::vector<uint8_t>& Alpha() const { return _alpha; }

    /// Code points every face bakes.
    static const std::vector<uint32_t>& BakedCodepoints();

    /// Baked data of one face (filled by the stb backend).
    struct Face
    {
        std::vector<Glyph> glyphs;                       // sorted by code point
        std::array<int, 256> latin{};                    // index + 1 into glyphs for code points below 256; 0: none
        std::vector<std::pair<uint64_t, float>> kerning; // (left << 32 | right) -> bake pixels, sorted
        int replacement = -1;
    };

  private:
    const Face& FaceFor(FontStyle style) const
    {
        return _faces[style == FontStyle::Display ? 2 : style == FontStyle::Bold ? 1 : 0];
    }
    const Glyph* Lookup(const Face& face, uint32_t codepoint) const;
    void MakeBoxes();

    bool _valid = false;
    std::string _error;
    std::array<Face, 3> _faces;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _alpha;
};

} // namespace Engine
