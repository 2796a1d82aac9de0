#pragma once

#include "Engine/Content/Record.h"
#include "Utils/FormatError.h"

#include <string>
#include <string_view>
#include <vector>

namespace Utils
{

/// The wrapper the remote tables come in: {"config": [ ... ]}.
template <class T> struct JsonArrayWrapper
{
    std::vector<T> config;
};

template <class T> void from_json(const Engine::Json& json, JsonArrayWrapper<T>& value)
{
    Engine::Content::CheckRecordKeys(json, {"config"}, "JsonArrayWrapper");
    if (!json.contains("config"))
        Engine::Content::Fail("missing member \"config\"");
    Engine::Content::ReadRecordField(json, "config", value.config);
}

template <class T> void to_json(Engine::Json& json, const JsonArrayWrapper<T>& value)
{
    json = Engine::Json::object();
    Engine::FieldCodec<std::vector<T>>::Write(json["config"], value.config);
}

/// Reads the remote tables that arrive as JSON text.
class JsonHelper
{
  public:
    /// Parses an object whose member "config" holds an array and returns the array's elements,
    /// each read as a T record. Throws FormatError naming the bad field ("config[2].cost") when
    /// the text is not JSON, lacks "config", or an element does not fit T.
    template <class T> static std::vector<T> FromJson(std::string_view json)
    {
        const Engine::Json doc = Parse(json);
        JsonArrayWrapper<T> wrapper;
        try
        {
            Engine::FieldCodec<JsonArrayWrapper<T>>::Read(doc, wrapper);
        }
        catch (const Engine::FieldError& e)
        {
            throw FormatError(Describe(e.Path(), e.Problem()));
        }
        catch (const Engine::Json::exception& e)
        {
            throw FormatError(Describe("", Engine::Content::CleanJsonMessage(e.what())));
        }
        return std::move(wrapper.config);
    }

    /// Parses JSON text (comments allowed, as in every content file); FormatError when it is not JSON.
    static Engine::Json Parse(std::string_view json);

  private:
    static std::string Describe(const std::string& path, const std::string& problem);
};

} // namespace Utils
