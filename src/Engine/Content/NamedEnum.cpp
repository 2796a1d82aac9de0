#include "Engine/Content/NamedEnum.h"

namespace Engine::Content
{

namespace
{
// Past this many, a message lists the first few names and how many more there are.
constexpr size_t kNamesListedInFull = 16;
constexpr size_t kNamesListedWhenCut = 12;
} // namespace

std::string JoinEnumNames(std::span<const std::string_view> names)
{
    const size_t shown = names.size() > kNamesListedInFull ? kNamesListedWhenCut : names.size();
    std::string out;
    for (size_t i = 0; i < shown; ++i)
    {
        if (i > 0)
            out += ", ";
        out += names[i];
    }
    if (shown < names.size())
        out += ", ... and " + std::to_string(names.size() - shown) + " more";
    return out;
}

std::string EnumNumberHint(long long smallest, long long largest, size_t count)
{
    if (count == 0 || largest - smallest + 1 != static_cast<long long>(count))
        return {};
    return ", or a number " + std::to_string(smallest) + " to " + std::to_string(largest);
}

} // namespace Engine::Content
