#include "Game/Configs/OrbikGameConfig.h"

#include "Engine/Core/Log.h"

#include <string>

namespace Game::Configs
{

OrbikGameConfig ReadOrbikGameConfig(const Engine::Json& record, const OrbikGameConfig& fallback,
                                    std::vector<BadConfigKey>& badKeys)
{
    OrbikGameConfig config = fallback;
    const bool isObject = record.is_object();
    VisitOrbikGameConfigFields(config, [&](std::string_view key, auto& member) {
        if (!isObject)
        {
            badKeys.push_back({std::string(key), "the record is " + Engine::Content::Describe(record)});
            return;
        }
        auto it = record.find(key);
        if (it == record.end())
        {
            badKeys.push_back({std::string(key), "missing"});
            return;
        }
        // Read into a copy so a half-read value never replaces the fallback.
        auto value = member;
        try
        {
            Engine::FieldCodec<std::decay_t<decltype(member)>>::Read(*it, value);
            member = std::move(value);
        }
        catch (const Engine::FieldError& e)
        {
            badKeys.push_back({std::string(key), e.Problem()});
        }
        catch (const Engine::Json::exception& e)
        {
            badKeys.push_back({std::string(key), Engine::Content::CleanJsonMessage(e.what())});
        }
    });
    return config;
}

OrbikGameConfig ReadOrbikGameConfig(const Engine::Json& record, const OrbikGameConfig& fallback)
{
    std::vector<BadConfigKey> badKeys;
    OrbikGameConfig config = ReadOrbikGameConfig(record, fallback, badKeys);
    if (!record.is_object())
        Engine::Log::Warning("Remote config is not a JSON object ({}); every key keeps its local default",
                             Engine::Content::Describe(record));
    else if (!badKeys.empty())
    {
        std::string list;
        for (const BadConfigKey& bad : badKeys)
        {
            if (!list.empty())
                list += "; ";
            list += bad.key + " (" + bad.problem + ")";
        }
        Engine::Log::Warning("Remote config: {} key(s) keep their local defaults: {}", badKeys.size(), list);
    }
    return config;
}

} // namespace Game::Configs
