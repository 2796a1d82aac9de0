#pragma once

#include <cstdint>
#include <vector>

namespace Engine
{

/// One corner of a UI quad, in window pixels from the bottom-left corner. (u, v) = (0, 0) is the
/// texture's top-left texel (its first row), v growing downward through the image.
struct UiVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

/// An RGBA8 image the UI samples (sprite atlas, font atlas). The renderer uploads it again when
/// `version` changes.
struct UiTexture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, first row at the top
    uint32_t version = 0;
};

/// A run of indices drawn with one texture and one clip rectangle.
struct UiDrawCommand
{
    int texture = -1; // index into UiDrawList::textures; -1 draws untextured
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false; // scissor to the rectangle below (scroll views)
    float clipX = 0.0f, clipY = 0.0f, clipWidth = 0.0f, clipHeight = 0.0f;
};

/// What the UI wants drawn this frame, over the 3D scene, in submission order. The UI fills it in
/// its late update; the renderer draws it after the scene and the frame's particles. Buffers keep
/// their capacity between frames.
struct UiDrawList
{
    std::vector<UiTexture> textures;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear()
    {
        vertices.clear();
        indices.clear();
        commands.clear();
    }

    /// The process-wide list.
    static UiDrawList& Current()
    {
        static UiDrawList list;
        return list;
    }
};

} // namespace Engine
