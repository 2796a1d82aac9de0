/*
 * Bakes three font faces into one coverage texture and answers glyph, metric and kerning queries
 * from it. Default() builds the shared atlas once from the two fixed paths and the stored display
 * path; the constructor then either takes over the backend's result or falls back to MakeBoxes().
 * Both routes leave a face with glyphs in code point order, a direct table for codes below 256 and
 * a replacement index, which Lookup() and GetGlyph() depend on.
 */
#include "Engine/UI/FontAtlas.h"

#include "Engine/Core/Log.h"
#include "Engine/UI/BackendTrueType.h"

#include <algorithm>
#include <filesystem>

namespace Engine
{

const std::vector<uint32_t>& FontAtlas::BakedCodepoints()
{
    static const std::vector<uint32_t> codepoints = [] {
        std::vector<uint32_t> cps;
        // Printable ASCII here and Latin-1 from 160 below; the control codes 127 to 159 between
        // them are left out.
        for (uint32_t c = 32; c < 127; ++c)
            cps.push_back(c);
        for (uint32_t c = 160; c < 256; ++c)
            cps.push_back(c);
        // Punctuation, currency and symbols the game's screens use.
        for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u,
                           0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2665u, 0x2713u, 0x2717u})
            cps.push_back(c);
        // MakeBoxes() appends glyphs in this order and Lookup() searches them by bisection, so the
        // list must ascend whatever order the symbols above are written in.
        std::sort(cps.begin(), cps.end());
        return cps;
    }();
    return codepoints;
}

namespace
{
std::string& DisplayPath()
{
    static std::string path;
    return path;
}
} // namespace

void FontAtlas::SetDisplayFontPath(std::string path)
{
    DisplayPath() = std::move(path);
}

const std::string& FontAtlas::DisplayFontPath()
{
    return DisplayPath();
}

const FontAtlas& FontAtlas::Default()
{
    static const FontAtlas atlas = [] {
        // A copy, so clearing it below leaves the path that DisplayFontPath() reports unchanged.
        std::string display = DisplayPath();
        std::error_code ec;
        if (!display.empty() && !std::filesystem::is_regular_file(display, ec))
        {
            // A missing display face must not turn every label into boxes.
            Log::Error("UI font: cannot read display font file '{}'; headlines use the bold face", display);
            display.clear();
        }
        return FontAtlas(kRegularPath, kBoldPath, display);
    }();
    return atlas;
}

FontAtlas::FontAtlas(const std::string& regularPath, const std::string& boldPath, const std::string& displayPath)
{
    Backend::BakedFonts baked;
    std::string error;
    // The order regular, bold, display must match the indices 0, 1 and 2 that FaceFor() picks.
    const std::string& display = displayPath.empty() ? boldPath : displayPath;
    if (!Backend::BakeTrueTypeFonts({regularPath, boldPath, display}, BakedCodepoints(), kBakeSize, baked, error))
    {
        _error = error;
        Log::Error("UI font: {}; text is drawn as boxes", error);
        MakeBoxes();
        return;
    }
    _valid = true;
    _width = baked.width;
    _height = baked.height;
    _alpha = std::move(baked.alpha);
    _ascent = baked.ascent;
    _descent = baked.descent;
    _lineGap = baked.lineGap;
    for (size_t f = 0; f < _faces.size(); ++f)
    {
        Face& face = _faces[f];
        face = std::move(baked.faces[f]);
        for (size_t i = 0; i < face.glyphs.size(); ++i)
        {
            // Stored as index + 1 because the table starts zeroed and 0 means no glyph: a space at
            // index 0 is stored as 1.
            if (face.glyphs[i].codepoint < 256)
                face.latin[face.glyphs[i].codepoint] = static_cast<int>(i) + 1;
            if (face.glyphs[i].codepoint == '?')
                face.replacement = static_cast<int>(i);
        }
        // GetGlyph() indexes with this value unchecked, so a face without '?' uses its first
        // glyph.
        if (face.replacement < 0 && !face.glyphs.empty())
            face.replacement = 0;
    }
}

void FontAtlas::MakeBoxes()
{
    // A tiny atlas with one solid block that every box samples.
    _width = 8;
    _height = 8;
    _alpha.assign(64, 255);
    const float em = kBakeSize;
    _ascent = 0.93f * em;
    _descent = -0.24f * em;
    _lineGap = 0.0f;
    for (Face& face : _faces)
    {
        face = Face{};
        for (uint32_t cp : BakedCodepoints())
        {
            Glyph g;
            g.codepoint = cp;
            g.visible = cp != ' ' && cp != 0xA0;
            // At 64 pixels per em a box advances 38.4 pixels and a space 19.2.
            g.advance = g.visible ? 0.6f * em : 0.3f * em;
            if (g.visible)
            {
                g.x0 = 0.05f * em;
                g.x1 = 0.55f * em;
                g.y0 = 0.0f;
                g.y1 = 0.7f * em;
            }
            // Sampling the middle of the solid block keeps texture filtering away from its edges.
            g.u0 = g.v0 = 2.0f / 8.0f;
            g.u1 = g.v1 = 6.0f / 8.0f;
            if (cp < 256)
                face.latin[cp] = static_cast<int>(face.glyphs.size()) + 1;
            if (cp == '?')
                face.replacement = static_cast<int>(face.glyphs.size());
            face.glyphs.push_back(g);
        }
    }
}

const Glyph* FontAtlas::Lookup(const Face& face, uint32_t codepoint) const
{
    if (codepoint < 256)
    {
        int i = face.latin[codepoint];
        return i > 0 ? &face.glyphs[static_cast<size_t>(i - 1)] : nullptr;
    }
    // Finds the first glyph not below the code point, which may be a later one, hence the equality
    // test.
    auto it = std::lower_bound(face.glyphs.begin(), face.glyphs.end(), codepoint,
                               [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; });
    return it != face.glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

const Glyph& FontAtlas::GetGlyph(uint32_t codepoint, FontStyle style) const
{
    const Face& face = FaceFor(style);
    if (const Glyph* g = Lookup(face, codepoint))
        return *g;
    return face.glyphs[static_cast<size_t>(face.replacement)];
}

bool FontAtlas::HasGlyph(uint32_t codepoint, FontStyle style) const
{
    return Lookup(FaceFor(style), codepoint) != nullptr;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right, FontStyle style) const
{
    const Face& face = FaceFor(style);
    if (face.kerning.empty())
        return 0.0f;
    // With the left code in the high half, keys sort by left and then right, as the table does.
    uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = std::lower_bound(face.kerning.begin(), face.kerning.end(), key,
                               [](const std::pair<uint64_t, float>& e, uint64_t k) { return e.first < k; });
    return it != face.kerning.end() && it->first == key ? it->second : 0.0f;
}

} // namespace Engine
