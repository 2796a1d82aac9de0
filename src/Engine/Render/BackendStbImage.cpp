// PNG encoding and decoding through stb (header-only; implementations kept private to this file so
// they cannot clash with another file's use of stb).
#include "Engine/Render/PixelImage.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace Engine
{

// The pixel buffer must hold exactly width * height * 4 bytes, since the encoder reads that many:
// a 2 x 3 image needs 24. `error` may be null.
bool PixelImage::WritePng(const std::filesystem::path& file, std::string* error) const
{
    if (Empty() || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    {
        if (error)
            *error = "the image is empty";
        return false;
    }
    std::error_code ec;
    // A failure here is left in `ec` and not reported by itself; the write below then fails and
    // gives the message.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4))
    {
        if (error)
            *error = "cannot write '" + file.string() + "'";
        return false;
    }
    return true;
}

// On failure `out` keeps its old contents, because it is resized only after decoding has worked.
bool PixelImage::ReadFile(const std::filesystem::path& file, PixelImage& out, std::string* error)
{
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the file stores; `channels` receives the file's own count and
    // is not used.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data)
    {
        if (error)
            *error = "cannot read '" + file.string() + "': " + stbi_failure_reason();
        return false;
    }
    out.Resize(w, h);
    std::memcpy(out.rgba.data(), data, out.rgba.size());
    // The buffer belongs to stb, so it is released only after the copy.
    stbi_image_free(data);
    return true;
}

} // namespace Engine
