#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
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

/// A picture a game adds to the atlas, drawn once when the atlas is built.
struct SpriteDrawing
{
    std::string name;
    int width = 0;
    int height = 0;
    /// Nine-slice border, the same on all four sides (0: not meant to be sliced).
    float border = 0.0f;
    /// Fills width * height * 4 bytes of straight-alpha RGBA, first row at the top (all zero on entry).
    std::function<void(std::span<uint8_t> rgba, int width, int height)> draw;
};

/// The UI's pictures, drawn in code at start-up: rounded panels and pills for nine-slicing,
/// circles, rings, soft shadows and a set of white icons meant to be tinted by the Image colour,
/// followed by the pictures the game registered (in colour, usually drawn with a white tint).
class SpriteAtlas
{
  public:
    /// Adds a picture; call before the atlas is first used (games do it while they start up).
    /// False, changing nothing, for an empty or taken name, a size outside 1..1024, no drawing, or
    /// once the atlas is built.
    static bool Register(SpriteDrawing drawing);
    /// Built on first use and kept for the process.
    static const SpriteAtlas& Default();
    /// Every sprite name (the engine's, then the registered ones), without building the atlas
    /// (content checks).
    static std::span<const std::string_view> Names();
    static bool IsKnown(std::string_view name);

    /// Null for an unknown name.
    const Sprite* Find(std::string_view name) const;
    /// A solid white sprite; its texture coordinates sit inside the solid area.
    const Sprite& White() const { return _sprites[_white]; }
    const std::vector<Sprite>& Sprites() const { return _sprites; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// width * height * 4 bytes, first row at the top; the engine's sprites are white or grey with A
    /// as coverage, registered ones keep their colours.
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
