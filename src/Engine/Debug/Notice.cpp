/*
 * Keeps one process-wide list of messages in posting order, without duplicates.
 */
#include "Engine/Debug/Notice.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace Engine
{
namespace
{
std::vector<std::string>& Notices()
{
    static std::vector<std::string> notices;
    return notices;
}
} // namespace

void Notice::Post(std::string text)
{
    auto& all = Notices();
    if (std::find(all.begin(), all.end(), text) != all.end())
        return;
    // A repeated text has already returned, so it is not logged again. Logging must precede the
    // move, which empties text.
    Log::Warning("{}", text);
    all.push_back(std::move(text));
}

const std::vector<std::string>& Notice::All()
{
    return Notices();
}

void Notice::Clear()
{
    Notices().clear();
}

} // namespace Engine
