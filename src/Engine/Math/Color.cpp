/*
 * Turns the hex digits after a '#' into colour channels, two digits at a time, with -1 from
 * HexDigit marking a bad character.
 */
#include "Engine/Math/Color.h"

#include <cstring>

namespace Engine
{

namespace
{

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool Color::TryParseHtml(const char* text, Color& out)
{
    if (text == nullptr || text[0] != '#')
        return false;
    const std::size_t digits = std::strlen(text + 1);
    if (digits != 6 && digits != 8)
        return false;

    // Alpha starts at 1, so six digits, which fill three channels, give an opaque colour.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < digits / 2; ++i)
    {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return false;
        // "80" gives 8 * 16 + 0 = 128, or about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Only touch the output once the whole string is known good.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace Engine
