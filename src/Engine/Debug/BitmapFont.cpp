/*
 * Turns a table of 5x7 bit patterns into a texture atlas and lays out text as quads that sample
 * it. The atlas gives every character code from kFirst to kLast its own cell on a 16-column grid,
 * so AppendText finds texture coordinates by arithmetic on the code. BuildAtlas reads the patterns
 * through GlyphPixel, while AppendText looks in the same table to skip characters that have no
 * pattern. Both sides must agree on the cell size and grid, or text would sample the wrong cells.
 */
#include "Engine/Debug/BitmapFont.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Engine
{
namespace
{
constexpr int kFirst = 32;
constexpr int kLast = 126;
constexpr int kColumns = 16;
// Rounds up so a part-filled last row still gets space: 95 codes give (95 + 15) / 16 = 6 rows,
// making the atlas 96 by 48 pixels.
constexpr int kRows = (kLast - kFirst + 1 + kColumns - 1) / kColumns;

struct Glyph
{
    char c;
    std::array<uint8_t, 7> rows; // 5 bits each, bit 4 the leftmost column
};

// An entry here is enough for both the atlas and the text layout to pick up a character, provided
// its code lies within kFirst..kLast. Letters must be entered in upper case, because FindGlyph
// folds its argument before comparing and a lower-case entry would never match.
constexpr Glyph kGlyphs[] = {
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11100, 0b10010, 0b10001, 0b10001, 0b10001, 0b10010, 0b11100}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
    {',', {0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000}},
    {':', {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b01100, 0b00000}},
    {'/', {0b00000, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b00000}},
    {'%', {0b11000, 0b11001, 0b00010, 0b00100, 0b01000, 0b10011, 0b00011}},
    {'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}},
    {'+', {0b00000, 0b00100, 0b00100, 0b11111, 0b00100, 0b00100, 0b00000}},
    {'=', {0b00000, 0b00000, 0b11111, 0b00000, 0b11111, 0b00000, 0b00000}},
    {'(', {0b00010, 0b00100, 0b01000, 0b01000, 0b01000, 0b00100, 0b00010}},
    {')', {0b01000, 0b00100, 0b00010, 0b00010, 0b00010, 0b00100, 0b01000}},
    {'[', {0b01110, 0b01000, 0b01000, 0b01000, 0b01000, 0b01000, 0b01110}},
    {']', {0b01110, 0b00010, 0b00010, 0b00010, 0b00010, 0b00010, 0b01110}},
    {'<', {0b00010, 0b00100, 0b01000, 0b10000, 0b01000, 0b00100, 0b00010}},
    {'>', {0b01000, 0b00100, 0b00010, 0b00001, 0b00010, 0b00100, 0b01000}},
    {'_', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b11111}},
    {'!', {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000, 0b00100}},
    {'?', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}},
    {'#', {0b01010, 0b01010, 0b11111, 0b01010, 0b11111, 0b01010, 0b01010}},
    {'|', {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'*', {0b00000, 0b00100, 0b10101, 0b01110, 0b10101, 0b00100, 0b00000}},
    {'\'', {0b00100, 0b00100, 0b01000, 0b00000, 0b00000, 0b00000, 0b00000}},
};

char Normalise(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Searches linearly, since the table is not in character order. Null means the character has no
// pattern; callers treat that as blank.
const Glyph* FindGlyph(char c)
{
    c = Normalise(c);
    for (const Glyph& g : kGlyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

UiTexture BuildAtlas()
{
    UiTexture t;
    t.width = kColumns * BitmapFont::CellWidth;
    t.height = kRows * BitmapFont::CellHeight;
    // Starts fully transparent, so the spacing around glyphs and the cells of characters without a
    // pattern need no further work.
    t.rgba.assign(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4, 0);
    t.version = 1;
    for (int code = kFirst; code <= kLast; ++code)
    {
        const int cx = (code - kFirst) % kColumns * BitmapFont::CellWidth;
        const int cy = (code - kFirst) / kColumns * BitmapFont::CellHeight;
        for (int row = 0; row < 7; ++row)
        {
            for (int col = 0; col < 5; ++col)
            {
                if (!BitmapFont::GlyphPixel(static_cast<char>(code), col, row))
                    continue;
                // Four bytes per pixel, rows stored from the top. For 'A' (65) the cell number is
                // 33, so cx is 6 and cy is 16; its pixel at column 0, row 1 starts at byte ((16 +
                // 1) * 96 + 6) * 4 = 6552.
                const size_t i =
                    (static_cast<size_t>(cy + row) * static_cast<size_t>(t.width) + static_cast<size_t>(cx + col)) * 4;
                t.rgba[i] = t.rgba[i + 1] = t.rgba[i + 2] = t.rgba[i + 3] = 255;
            }
        }
    }
    return t;
}
} // namespace

const UiTexture& BitmapFont::Texture()
{
    // Built on the first call and kept until the program exits, so callers may hold on to the
    // returned reference.
    static const UiTexture atlas = BuildAtlas();
    return atlas;
}

bool BitmapFont::GlyphPixel(char c, int column, int row)
{
    const Glyph* g = FindGlyph(c);
    // The range checks must come before the lookup below: a bad row would index outside the array,
    // and a column above 4 would shift by a negative amount.
    if (!g || column < 0 || column > 4 || row < 0 || row > 6)
        return false;
    // Column 0 is the highest of the five bits, hence the reversed shift. For the top row of '1',
    // 0b00100, column 2 shifts right by 2 and yields 1.
    return (g->rows[static_cast<size_t>(row)] >> (4 - column)) & 1;
}

void BitmapFont::AppendText(UiDrawList& list, std::string_view text, float x, float yTop, float scale, uint8_t r,
                            uint8_t g, uint8_t b, uint8_t a)
{
    const UiTexture& atlas = Texture();
    const float tw = static_cast<float>(atlas.width), th = static_cast<float>(atlas.height);
    float penX = x;
    float penY = yTop;
    for (char raw : text)
    {
        if (raw == '\n')
        {
            penX = x;
            // Window y grows upward, so a new line lowers the pen.
            penY -= CellHeight * scale;
            continue;
        }
        const char c = Normalise(raw);
        // Bytes outside the printable range, including those of multi-byte UTF-8 characters, fail
        // this test whether char is signed or not. They add no quad, but the pen still advances
        // one cell for each byte, which keeps the layout in step with TextWidth.
        if (c != ' ' && c >= kFirst && c <= kLast && FindGlyph(c))
        {
            const int code = c - kFirst;
            // Texture rows run from the top, so v grows downward on screen.
            const float u0 = static_cast<float>(code % kColumns * CellWidth) / tw;
            const float v0 = static_cast<float>(code / kColumns * CellHeight) / th;
            // Covers only the 5x7 glyph and leaves out the cell's spacing. For 'A' in the 96x48
            // atlas, u runs from 6/96 to 11/96 and v from 16/48 to 23/48.
            const float u1 = u0 + 5.0f / tw;
            const float v1 = v0 + 7.0f / th;
            const float x1 = penX + 5.0f * scale;
            const float y0 = penY - 7.0f * scale;
            // Taken before the corners are added, so the indices stay correct when the list
            // already holds other geometry.
            const auto base = static_cast<uint32_t>(list.vertices.size());
            list.vertices.push_back({penX, penY, u0, v0, r, g, b, a});
            list.vertices.push_back({x1, penY, u1, v0, r, g, b, a});
            list.vertices.push_back({x1, y0, u1, v1, r, g, b, a});
            list.vertices.push_back({penX, y0, u0, v1, r, g, b, a});
            // Two triangles sharing the diagonal from corner 0 to corner 2.
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                list.indices.push_back(base + k);
        }
        penX += CellWidth * scale;
    }
}

// Measures the widest line by counting characters, with or without a glyph, at a full cell each.
// The result therefore includes the spacing after the last character: "FPS\nAB" at scale 2 gives 3
// * 6 * 2 = 36.
float BitmapFont::TextWidth(std::string_view text, float scale)
{
    size_t longest = 0, current = 0;
    for (char c : text)
    {
        if (c == '\n')
        {
            longest = std::max(longest, current);
            current = 0;
        }
        else
            ++current;
    }
    // The last line may have no newline to close it, so it is compared here.
    longest = std::max(longest, current);
    return static_cast<float>(longest) * CellWidth * scale;
}

} // namespace Engine
