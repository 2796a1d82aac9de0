#include "Engine/Platform/Screen.h"

namespace Engine
{
namespace
{
int g_width = 540;
int g_height = 960;
float g_dpi = 326.0f;
} // namespace

int Screen::Width()
{
    return g_width;
}

int Screen::Height()
{
    return g_height;
}

float Screen::Dpi()
{
    return g_dpi;
}

float Screen::Aspect()
{
    return g_height > 0 ? static_cast<float>(g_width) / static_cast<float>(g_height) : 1.0f;
}

Rect Screen::SafeArea()
{
    return {0.0f, 0.0f, static_cast<float>(g_width), static_cast<float>(g_height)};
}

void Screen::SetResolution(int width, int height)
{
    // A minimised window may report 0x0; keep the last real size so projections stay finite.
    if (width > 0 && height > 0)
    {
        g_width = width;
        g_height = height;
    }
}

void Screen::SetDpi(float dpi)
{
    if (dpi > 0.0f)
        g_dpi = dpi;
}

} // namespace Engine
