#pragma once

// Content enums by member name. A field reads a member's name ("MainMenu") or its number (12) and
// is written back by name; anything else is an error naming the value and the known names.
//
//   constexpr EnumNames<FontStyle, 2> kFontStyles{{{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}}};
//   constexpr auto kScreens = NamesInOrder<UIScreens>({"LevelBar", "MainMenu", ...}); // members 0, 1, ...

#include "Engine/Content/FieldCodec.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine
{

template <class E> struct EnumName
{
    std::string_view name;
    E value{};
};

/// Every member of E that content may name, with its name.
template <class E, size_t N> using EnumNames = std::array<EnumName<E>, N>;

/// A table for an enum numbered 0, 1, 2, ...: `names[i]` names member i.
template <class E, size_t N> constexpr EnumNames<E, N> NamesInOrder(const std::string_view (&names)[N])
{
    EnumNames<E, N> table{};
    for (size_t i = 0; i < N; ++i)
        table[i] = {names[i], static_cast<E>(i)};
    return table;
}

template <class E, size_t N> std::optional<E> FindEnum(const EnumNames<E, N>& names, std::string_view name)
{
    for (const EnumName<E>& entry : names)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

/// The member's name; empty when the table does not name it.
template <class E, size_t N> std::string_view NameOfEnum(const EnumNames<E, N>& names, E value)
{
    for (const EnumName<E>& entry : names)
        if (entry.value == value)
            return entry.name;
    return {};
}

namespace Content
{
/// "A, B, C" for messages; a long table is cut short after the first few names.
std::string JoinEnumNames(std::span<const std::string_view> names);
/// ", or a number 0 to 5" when the members are numbered without gaps from the smallest.
std::string EnumNumberHint(long long smallest, long long largest, size_t count);
} // namespace Content

/// "A, B, C" (or "A, B, ... and 12 more") for an error message.
template <class E, size_t N> std::string KnownEnumNames(const EnumNames<E, N>& names)
{
    std::array<std::string_view, N> list{};
    for (size_t i = 0; i < N; ++i)
        list[i] = names[i].name;
    return Content::JoinEnumNames(list);
}

/// Reads a member's name or number; `what` ("screen") starts the error for anything else.
template <class E, size_t N>
void ReadNamedEnum(const Json& json, E& out, const EnumNames<E, N>& names, std::string_view what)
{
    if (json.is_string())
    {
        const std::string& text = json.get_ref<const std::string&>();
        if (std::optional<E> value = FindEnum(names, text))
            return void(out = *value);
        Content::Fail("unknown " + std::string(what) + " '" + text + "' (known: " + KnownEnumNames(names) + ")");
    }
    if (json.is_number_integer())
    {
        const auto number = json.get<long long>();
        long long smallest = 0;
        long long largest = 0;
        for (size_t i = 0; i < N; ++i)
        {
            const auto v = static_cast<long long>(names[i].value);
            if (v == number)
                return void(out = names[i].value);
            smallest = i == 0 || v < smallest ? v : smallest;
            largest = i == 0 || v > largest ? v : largest;
        }
        Content::Fail("unknown " + std::string(what) + " " + std::to_string(number) +
                      " (known: " + KnownEnumNames(names) + Content::EnumNumberHint(smallest, largest, N) + ")");
    }
    Content::Fail("expected a " + std::string(what) + " (" + KnownEnumNames(names) + "), got " +
                  Content::Describe(json));
}

/// Writes the member's name; a value the table does not name is written as its number.
template <class E, size_t N> void WriteNamedEnum(Json& json, E value, const EnumNames<E, N>& names)
{
    const std::string_view name = NameOfEnum(names, value);
    if (name.empty())
        json = static_cast<long long>(value);
    else
        json = std::string(name);
}

} // namespace Engine
