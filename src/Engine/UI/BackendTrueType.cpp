/*
 * Rasterizes the requested codepoints of several font files into one shared alpha atlas and turns
 * the packer's results into glyph, line metric and kerning records. BakeTrueTypeFonts loads each
 * face and notes which codepoints it has, calls Pack with growing atlas sizes until one fits, then
 * reads the packed boxes back. The font bytes stay in LoadedFace throughout, because
 * stb_truetype's font info points into them instead of copying them.
 */
#include "Engine/UI/BackendTrueType.h"

#include <algorithm>
#include <fstream>
#include <iterator>

// Private copies of the implementations: nothing else in the process sees these symbols.
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace Engine::Backend
{
namespace
{
// An empty file counts as unreadable.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// After Pack, `packed[i]` describes `codepoints[i]`. `info` points into `data`, so `data` must not
// be resized once the font is initialised.
struct LoadedFace
{
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::vector<int> codepoints; // the requested ones this face has
    std::vector<stbtt_packedchar> packed;
};

// Makes one attempt at one atlas size. The bitmap and the packed records are reset first, so a
// failed attempt leaves nothing for the next size to clean up.
bool Pack(std::vector<LoadedFace>& faces, float emPixels, int width, int height, std::vector<uint8_t>& alpha)
{
    alpha.assign(static_cast<size_t>(width) * height, 0);
    stbtt_pack_context ctx;
    // Stride 0 means rows are exactly `width` bytes apart, which matches the size of `alpha`.
    // Padding of 2 keeps neighbouring glyphs from touching.
    if (!stbtt_PackBegin(&ctx, alpha.data(), width, height, 0, 2, nullptr))
        return false;
    stbtt_PackSetOversampling(&ctx, 1, 1);
    bool ok = true;
    for (LoadedFace& face : faces)
    {
        face.packed.assign(face.codepoints.size(), stbtt_packedchar{});
        stbtt_pack_range range{};
        // STBTT_POINT_SIZE makes the em square, not the ascent-to-descent height, span `emPixels`.
        // The metrics and kerning below are scaled by the same rule and must stay in step with it.
        range.font_size = STBTT_POINT_SIZE(emPixels);
        range.array_of_unicode_codepoints = face.codepoints.data();
        range.num_chars = static_cast<int>(face.codepoints.size());
        range.chardata_for_range = face.packed.data();
        ok = stbtt_PackFontRanges(&ctx, face.data.data(), 0, &range, 1) != 0 && ok;
    }
    stbtt_PackEnd(&ctx);
    return ok;
}
} // namespace

// `paths` must hold at least one entry, since the line metrics come from the first face.
// `out.alpha` may already be overwritten when this returns false.
bool BakeTrueTypeFonts(const std::vector<std::string>& paths, const std::vector<uint32_t>& codepoints, float emPixels,
                       BakedFonts& out, std::string& error)
{
    std::vector<LoadedFace> faces(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
    {
        LoadedFace& face = faces[i];
        if (!ReadFile(paths[i], face.data))
        {
            error = "cannot read font file '" + paths[i] + "'";
            return false;
        }
        if (!stbtt_InitFont(&face.info, face.data.data(), stbtt_GetFontOffsetForIndex(face.data.data(), 0)))
        {
            error = "'" + paths[i] + "' is not a TrueType font";
            return false;
        }
        // Glyph index 0 means the face lacks the codepoint. The space is kept regardless, so that
        // it gets a record with an advance.
        for (uint32_t cp : codepoints)
            if (stbtt_FindGlyphIndex(&face.info, static_cast<int>(cp)) != 0 || cp == ' ')
                face.codepoints.push_back(static_cast<int>(cp));
    }

    // Grow the atlas until everything fits.
    static constexpr int sizes[][2] = {{512, 512}, {1024, 512}, {1024, 1024}, {2048, 1024}, {2048, 2048}};
    bool packed = false;
    for (const auto& size : sizes)
    {
        if (Pack(faces, emPixels, size[0], size[1], out.alpha))
        {
            out.width = size[0];
            out.height = size[1];
            packed = true;
            break;
        }
    }
    if (!packed)
    {
        error = "the glyphs do not fit a 2048x2048 atlas";
        return false;
    }

    {
        // Metrics arrive in font units. With 2048 units per em and 64 `emPixels` the scale is
        // 0.03125, so an ascent of 1900 becomes 59.375 pixels.
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&faces[0].info, &ascent, &descent, &lineGap);
        float scale = stbtt_ScaleForMappingEmToPixels(&faces[0].info, emPixels);
        out.ascent = ascent * scale;
        out.descent = descent * scale;
        out.lineGap = lineGap * scale;
    }

    const float w = static_cast<float>(out.width), h = static_cast<float>(out.height);
    out.faces.clear();
    out.faces.resize(faces.size());
    for (size_t f = 0; f < faces.size(); ++f)
    {
        LoadedFace& face = faces[f];
        FontAtlas::Face& result = out.faces[f];
        float scale = stbtt_ScaleForMappingEmToPixels(&face.info, emPixels);
        std::vector<int> glyphIndex;
        for (size_t i = 0; i < face.codepoints.size(); ++i)
        {
            const stbtt_packedchar& p = face.packed[i];
            Glyph g;
            g.codepoint = static_cast<uint32_t>(face.codepoints[i]);
            g.x0 = p.xoff;
            g.x1 = p.xoff2;
            // The packer's offsets grow downward from the baseline and Glyph's grow upward, so the
            // signs flip and the ends swap: offsets -30 and 5 become y1 = 30 and y0 = -5. The
            // atlas rows run top first, so v0 belongs to y1.
            g.y1 = -p.yoff;
            g.y0 = -p.yoff2;
            g.u0 = p.x0 / w;
            g.u1 = p.x1 / w;
            g.v0 = p.y0 / h;
            g.v1 = p.y1 / h;
            g.advance = p.xadvance;
            // A blank such as the space has a box without area: it advances the pen but has
            // nothing to draw.
            g.visible = p.x1 > p.x0 && p.y1 > p.y0;
            result.glyphs.push_back(g);
            glyphIndex.push_back(stbtt_FindGlyphIndex(&face.info, face.codepoints[i]));
        }
        // Kerning for the Latin glyphs, looked up once here so text layout never needs the font.
        for (size_t a = 0; a < result.glyphs.size(); ++a)
        {
            if (result.glyphs[a].codepoint >= 0x250)
                continue;
            for (size_t b = 0; b < result.glyphs.size(); ++b)
            {
                if (result.glyphs[b].codepoint >= 0x250)
                    continue;
                int k = stbtt_GetGlyphKernAdvance(&face.info, glyphIndex[a], glyphIndex[b]);
                // Pairs without kerning are left out, so a missing key means zero. The left glyph
                // fills the high half of the key: 0x41 followed by 0x56 gives 0x4100000056.
                if (k != 0)
                    result.kerning.emplace_back((static_cast<uint64_t>(result.glyphs[a].codepoint) << 32) |
                                                    result.glyphs[b].codepoint,
                                                k * scale);
            }
        }
        // Sorted by key, so a pair can be found by binary search.
        std::sort(result.kerning.begin(), result.kerning.end());
    }
    return true;
}

} // namespace Engine::Backend
