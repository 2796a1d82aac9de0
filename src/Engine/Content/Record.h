#pragma once

#include "Engine/Content/ContentMacros.h"
#include "Engine/Content/FieldCodec.h"

#include <initializer_list>
#include <string_view>

namespace Engine::Content
{

/// Fails unless `json` is an object whose keys are all known fields or "//" comments.
void CheckRecordKeys(const Json& json, std::initializer_list<std::string_view> fields, const char* typeName);

template <class M> void ReadRecordField(const Json& json, std::string_view name, M& member)
{
    auto it = json.find(name);
    if (it != json.end())
        At(name, [&] { FieldCodec<M>::Read(*it, member); });
}

} // namespace Engine::Content

#define SPIRE_DETAIL_RECORD_NAME(Type, field) std::string_view(#field),
#define SPIRE_DETAIL_RECORD_READ(Type, field) ::Engine::Content::ReadRecordField(json, #field, value.field);
#define SPIRE_DETAIL_RECORD_WRITE(Type, field)                                                                         \
    ::Engine::FieldCodec<decltype(value.field)>::Write(json[#field], value.field);

/// Generates from_json and to_json for a plain struct; use at namespace scope next to it:
///   struct ShootModeConfig { float fireRate = 4.0f; std::vector<Pattern> patterns; };
///   SPIRE_RECORD(ShootModeConfig, fireRate, patterns)
/// Every field is optional and keeps its default member initialiser when absent. Keys are the
/// member names; an unknown key is an error except one starting with "//" (a comment). Errors name
/// the path of the bad value ("patterns[0].weight").
#define SPIRE_RECORD(Type, ...)                                                                                        \
    [[maybe_unused]] inline void from_json(const ::Engine::Json& json, Type& value)                                    \
    {                                                                                                                  \
        ::Engine::Content::CheckRecordKeys(json, {SPIRE_FOR_EACH_ARG(SPIRE_DETAIL_RECORD_NAME, Type, __VA_ARGS__)},    \
                                           #Type);                                                                     \
        SPIRE_FOR_EACH_ARG(SPIRE_DETAIL_RECORD_READ, Type, __VA_ARGS__)                                                \
        (void)value;                                                                                                   \
    }                                                                                                                  \
    [[maybe_unused]] inline void to_json(::Engine::Json& json, const Type& value)                                      \
    {                                                                                                                  \
        json = ::Engine::Json::object();                                                                               \
        SPIRE_FOR_EACH_ARG(SPIRE_DETAIL_RECORD_WRITE, Type, __VA_ARGS__)                                               \
        (void)value;                                                                                                   \
    }
