#pragma once

// Lists kept as one line of text ("101, 201, 301"): configuration values and saved id lists.

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace Engine
{

/// What an item with nothing in it ("1,,2", "1,") counts as.
enum class EmptyItems
{
    Bad,
    Skip,
};

struct CommaListResult
{
    /// Items that gave no value: not a number of the type, out of its range, or empty (unless
    /// skipped).
    int badItems = 0;
    /// The first of them without its blanks; it points into the parsed text.
    std::string_view firstBad;

    bool Ok() const { return badItems == 0; }
};

namespace CommaListDetail
{
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

constexpr std::string_view Trim(std::string_view item)
{
    while (!item.empty() && IsBlank(item.front()))
        item.remove_prefix(1);
    while (!item.empty() && IsBlank(item.back()))
        item.remove_suffix(1);
    return item;
}

/// One decimal number and nothing else; a '+' may stand where a '-' could.
template <class T> bool ParseNumber(std::string_view item, T& out)
{
    if (item.size() > 1 && item.front() == '+' && item[1] != '-' && item[1] != '+')
        item.remove_prefix(1);
    T value{};
    const char* end = item.data() + item.size();
    const auto [stop, ec] = std::from_chars(item.data(), end, value);
    if (ec != std::errc() || stop != end)
        return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            return false;
    out = value;
    return true;
}
} // namespace CommaListDetail

/// Replaces `out` with the items of `text`, separated by ','. Blanks around an item are ignored
/// and an all-blank text is an empty list. Numbers are read with std::from_chars (decimal, finite
/// for floats); a std::string_view item is the item's text. Bad items are counted and left out,
/// so `out` holds every item that reads, in order.
template <class T>
CommaListResult ParseCommaList(std::string_view text, std::vector<T>& out, EmptyItems empty = EmptyItems::Bad)
{
    static_assert(std::is_same_v<T, std::string_view> ||
                      ((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_floating_point_v<T>),
                  "items are numbers or text");
    out.clear();
    CommaListResult result;
    if (CommaListDetail::Trim(text).empty())
        return result;
    auto bad = [&result](std::string_view item) {
        if (result.badItems++ == 0)
            result.firstBad = item;
    };
    size_t start = 0;
    while (true)
    {
        const size_t comma = text.find(',', start);
        const size_t stop = comma == std::string_view::npos ? text.size() : comma;
        const std::string_view item = CommaListDetail::Trim(text.substr(start, stop - start));
        if (item.empty())
        {
            if (empty == EmptyItems::Bad)
                bad(item);
        }
        else if constexpr (std::is_same_v<T, std::string_view>)
            out.push_back(item);
        else
        {
            T value{};
            if (CommaListDetail::ParseNumber(item, value))
                out.push_back(value);
            else
                bad(item);
        }
        if (comma == std::string_view::npos)
            return result;
        start = comma + 1;
    }
}

} // namespace Engine
