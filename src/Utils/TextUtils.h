#pragma once

#include <string>
#include <string_view>

namespace Utils
{

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

/// The text with every blank taken out: remote lists are typed by hand as "1, 2,3".
inline std::string WithoutBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c))
            out += c;
    return out;
}

} // namespace Utils
