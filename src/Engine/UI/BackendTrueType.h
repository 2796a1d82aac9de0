#pragma once

// The stb_truetype side of the font atlas. Engine-internal: only FontAtlas.cpp uses it.

#include "Engine/UI/FontAtlas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Backend
{

struct BakedFonts
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha; // width * height, first row at the top
    std::vector<FontAtlas::Face> faces;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
};

/// Bakes every face at `emPixels` per em into one atlas. False (with `error` set) when a font file
/// cannot be read or parsed.
bool BakeTrueTypeFonts(const std::vector<std::string>& paths, const std::vector<uint32_t>& codepoints, float emPixels,
                       BakedFonts& out, std::string& error);

} // namespace Engine::Backend
