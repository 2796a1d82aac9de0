#pragma once

#include "Engine/Math/Color.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{

/// An RGBA8 picture stored top row first, as image files store it. Pixel coordinates of At() are
/// the game's: x from the left, y from the bottom.
struct PixelImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    struct Pixel
    {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        constexpr bool operator==(const Pixel&) const = default;
    };

    void Resize(int w, int h);
    Pixel At(int x, int yFromBottom) const;
    Color ColorAt(int x, int yFromBottom) const;
    bool Empty() const { return width <= 0 || height <= 0; }

    /// PNG; false (with `error` set) when the file cannot be written.
    bool WritePng(const std::filesystem::path& file, std::string* error = nullptr) const;
    /// Reads a PNG (or any format the decoder knows) as RGBA8; false when it cannot.
    static bool ReadFile(const std::filesystem::path& file, PixelImage& out, std::string* error = nullptr);
};

} // namespace Engine
