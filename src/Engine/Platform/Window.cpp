/*
 * Holds the main window as a plain pointer, without owning it.
 */
#include "Engine/Platform/Window.h"

namespace Engine
{
namespace
{
Window* g_main = nullptr;
} // namespace

Window* Window::Main()
{
    return g_main;
}

void Window::SetMain(Window* window)
{
    g_main = window;
}

} // namespace Engine
