#include "Engine/Render/Screenshot.h"

namespace Engine
{
namespace
{
struct State
{
    std::string pending;
    std::string last;
    int written = 0;
    int failed = 0;
};

State& S()
{
    static State state;
    return state;
}
} // namespace

void Screenshot::Capture(std::string file)
{
    S().pending = std::move(file);
}

bool Screenshot::IsPending()
{
    return !S().pending.empty();
}

int Screenshot::Written()
{
    return S().written;
}

int Screenshot::Failed()
{
    return S().failed;
}

const std::string& Screenshot::LastFile()
{
    return S().last;
}

std::string Screenshot::TakePending()
{
    std::string file;
    file.swap(S().pending);
    return file;
}

void Screenshot::Report(const std::string& file, bool written)
{
    S().last = file;
    if (written)
        ++S().written;
    else
        ++S().failed;
}

void Screenshot::Reset()
{
    S() = State{};
}

} // namespace Engine
