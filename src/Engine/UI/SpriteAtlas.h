#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine
{

/// A named picture inside the sprite atlas. One sprite pixel is one canvas unit (before an
/// Image's pixelsPerUnitMultiplier).
struct Sprite
{
    std::string_view name;
    /// Pixels in the atlas; y counts rows from the top.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// Nine-slice borders in sprite pixels (0 for sprites that are not meant to be sliced).
    float borderLeft = 0.0f;
    float borderRight = 0.0f;
    float borderTop = 0.0f;
    float borderBottom = 0.0f;
    /// Texture coordinates of the sprite's edges; v0 is the top edge (first atlas row = v 0).
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

/// The UI's pictures, drawn in code at start-up: rounded panels and pills for nine-slicing,
/// circles, rings, soft shadows and a set of white icons meant to be tinted by the Image colour.
class SpriteAtlas
{
  public:
    /// Built on first use and kept for the process.
    static const SpriteAtlas& Default();
    /// Every sprite name, without building the atlas (content checks).
    static std::span<const std::string_view> Names();
    static bool IsKnown(std::string_view name);

    /// Null for an unknown name.
    const Sprite* Find(std::string_view name) const;
    /// A solid white sprite; its texture coordinates sit inside the solid area.
    const Sprite& White() const { return _sprites[_white]; }
    const std::vector<Sprite>& Sprites() const { return _sprites; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// width * height * 4 bytes, first row at the top; RGB is white or grey, A is coverage.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }

  private:
    SpriteAtlas();

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    std::vector<Sprite> _sprites;
    size_t _white = 0;
};

} // namespace Engine
