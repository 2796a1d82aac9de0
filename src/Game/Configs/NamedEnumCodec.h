#pragma once

// Reading and writing a content enum whose members are numbered 0, 1, 2, ... by member name
// ("MainMenu") or by integer value (12). Anything else is an error naming the known members.

#include "Engine/Content/FieldCodec.h"

#include <array>
#include <string>
#include <string_view>

namespace Game::Configs
{

/// `names[i]` is the name of value i.
template <class E, size_t N>
void ReadNamedEnum(const Engine::Json& json, E& out, const std::array<std::string_view, N>& names, const char* what)
{
    if (json.is_string())
    {
        const std::string& name = json.get_ref<const std::string&>();
        for (size_t i = 0; i < N; ++i)
            if (names[i] == name)
            {
                out = static_cast<E>(i);
                return;
            }
        std::string known;
        for (std::string_view n : names)
            known += (known.empty() ? "" : ", ") + std::string(n);
        Engine::Content::Fail("unknown " + std::string(what) + " '" + name + "' (known: " + known + ")");
    }
    int value = 0;
    Engine::FieldCodec<int>::Read(json, value);
    if (value < 0 || static_cast<size_t>(value) >= N)
        Engine::Content::Fail("unknown " + std::string(what) + " " + std::to_string(value) + " (0 to " +
                              std::to_string(N - 1) + ")");
    out = static_cast<E>(value);
}

template <class E, size_t N>
void WriteNamedEnum(Engine::Json& json, E value, const std::array<std::string_view, N>& names)
{
    const auto index = static_cast<size_t>(value);
    if (index < N)
        json = names[index];
    else
        json = static_cast<int>(value);
}

} // namespace Game::Configs
