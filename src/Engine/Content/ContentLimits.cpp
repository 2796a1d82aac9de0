/*
 * Finds the first array or object nested beyond a limit, and shortens text for messages. One
 * iterative search serves both depth checks: CheckDepth throws its result as a FieldError,
 * DepthProblem returns it as a string. The reported path goes through ShortForMessage, since
 * object keys can be long or hold control characters.
 */
#include "Engine/Content/ContentLimits.h"

#include "Engine/Content/FieldCodec.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace Engine::Content
{
namespace
{
struct DepthFailure
{
    std::string path;
    std::string problem;
};

std::optional<DepthFailure> FindTooDeep(const Json& json, size_t maxDepth)
{
    if (!json.is_structured())
        return std::nullopt;
    const std::string problem = "arrays and objects nest more than " + std::to_string(maxDepth) + " levels deep";
    // With a limit of 0 the root itself is too deep, so the path is empty.
    if (maxDepth == 0)
        return DepthFailure{"", problem};

    // An explicit stack instead of recursion: the point is to survive any depth.
    struct Frame
    {
        // `current` is the child being visited and `next` the one after it; `index` is already one
        // past `current`.
        const Json* node = nullptr;
        Json::const_iterator next;
        Json::const_iterator current;
        size_t index = 0;
    };
    std::vector<Frame> stack;
    stack.push_back({&json, json.cbegin(), json.cbegin(), 0});
    while (!stack.empty())
    {
        Frame& top = stack.back();
        if (top.next == top.node->cend())
        {
            stack.pop_back();
            continue;
        }
        // The frame is advanced before the push_back below, which may reallocate the stack and
        // invalidate `top`.
        top.current = top.next;
        ++top.next;
        ++top.index;
        const Json& child = *top.current;
        if (!child.is_structured())
            continue;
        // The stack size is the depth of the parent. For {"a":[1]} and a limit of 1, the size is 1
        // when the array is met, so it is refused at "a".
        if (stack.size() < maxDepth)
        {
            stack.push_back({&child, child.cbegin(), child.cbegin(), 0});
            continue;
        }
        // The first few levels say where; the rest repeats.
        constexpr size_t shownLevels = 6;
        std::string path;
        // The current child of each frame is one step of the path: {"a":[1,[2]]} with a limit of 2
        // gives the steps "a" and "[1]".
        for (size_t i = 0; i < stack.size() && i < shownLevels; ++i)
        {
            const Frame& f = stack[i];
            path = JoinPath(path, f.node->is_array() ? "[" + std::to_string(f.index - 1) + "]" : f.current.key());
        }
        if (stack.size() > shownLevels)
            path += "...";
        return DepthFailure{ShortForMessage(path), problem};
    }
    return std::nullopt;
}
} // namespace

void CheckDepth(const Json& json, size_t maxDepth)
{
    if (std::optional<DepthFailure> failure = FindTooDeep(json, maxDepth))
        throw FieldError(std::move(failure->path), std::move(failure->problem));
}

std::string DepthProblem(const Json& json, size_t maxDepth)
{
    std::optional<DepthFailure> failure = FindTooDeep(json, maxDepth);
    if (!failure)
        return {};
    return failure->path.empty() ? failure->problem : failure->path + ": " + failure->problem;
}

std::string ShortForMessage(std::string_view text, size_t maxLength)
{
    std::string shown;
    shown.reserve(std::min(text.size(), maxLength + 8));
    for (char c : text)
    {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // would be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            shown += escaped;
        }
        else
            shown += c;
    }
    // The minimum leaves room for both ends: 12 splits into 5 + 3 + 4, and 120 into 77 + 3 + 40.
    // The limit applies to the escaped text.
    maxLength = std::max<size_t>(maxLength, 12);
    if (shown.size() <= maxLength)
        return shown;
    const size_t tail = maxLength / 3;
    const size_t head = maxLength - tail - 3;
    return shown.substr(0, head) + "..." + shown.substr(shown.size() - tail);
}

} // namespace Engine::Content
