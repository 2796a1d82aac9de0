/*
 * Parses JSON text and reports parser failures as FormatError.
 */
#include "Utils/JsonHelper.h"

namespace Utils
{

Engine::Json JsonHelper::Parse(std::string_view json)
{
    try
    {
        // The flags turn on exceptions, which the catch below needs, and comment skipping.
        return Engine::Json::parse(json.begin(), json.end(), nullptr, true, true);
    }
    catch (const Engine::Json::parse_error& e)
    {
        throw FormatError("not valid JSON: " + Engine::Content::CleanJsonMessage(e.what()));
    }
}

std::string JsonHelper::Describe(const std::string& path, const std::string& problem)
{
    return path.empty() ? problem : path + ": " + problem;
}

} // namespace Utils
