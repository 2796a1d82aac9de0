/*
 * Keeps one pending capture path plus the last result and counts. Capture stores a path,
 * TakePending hands it over and clears it, and Report records the outcome, all through the static
 * state behind Shots.
 */
#include "Engine/Render/Screenshot.h"

namespace Engine
{
namespace
{
struct ScreenshotState
{
    std::string pending;
    std::string last;
    int written = 0;
    int failed = 0;
};

ScreenshotState& Shots()
{
    static ScreenshotState state;
    return state;
}
} // namespace

void Screenshot::Capture(std::string file)
{
    // A second request before TakePending replaces the first.
    Shots().pending = std::move(file);
}

bool Screenshot::IsPending()
{
    return !Shots().pending.empty();
}

int Screenshot::Written()
{
    return Shots().written;
}

int Screenshot::Failed()
{
    return Shots().failed;
}

const std::string& Screenshot::LastFile()
{
    return Shots().last;
}

std::string Screenshot::TakePending()
{
    std::string file;
    // Swapping with an empty string clears the request as it is returned.
    file.swap(Shots().pending);
    return file;
}

void Screenshot::Report(const std::string& file, bool written)
{
    Shots().last = file;
    if (written)
        ++Shots().written;
    else
        ++Shots().failed;
}

void Screenshot::Reset()
{
    Shots() = ScreenshotState{};
}

} // namespace Engine
