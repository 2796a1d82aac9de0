/*
 * Sizes a zero-filled RGBA8 buffer and reads single pixels from it, turning a y counted from the
 * bottom into the top-down row order of storage.
 */
#include "Engine/Render/PixelImage.h"

#include <cassert>

namespace Engine
{

void PixelImage::Resize(int w, int h)
{
    width = w;
    height = h;
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
}

PixelImage::Pixel PixelImage::At(int x, int yFromBottom) const
{
    assert(x >= 0 && x < width && yFromBottom >= 0 && yFromBottom < height);
    // In a picture 4 pixels high, yFromBottom 0 reads stored row 3.
    const size_t row = static_cast<size_t>(height - 1 - yFromBottom);
    const size_t i = (row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Color PixelImage::ColorAt(int x, int yFromBottom) const
{
    Pixel p = At(x, yFromBottom);
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

} // namespace Engine
