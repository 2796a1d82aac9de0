/*
 * Turns a delivered JSON record into a full configuration, keeping the local default wherever a
 * value is unusable. Reading starts from a copy of the fallback and overwrites a member only after
 * the number test, the codec and the range test have passed, in that order. ConfigValueProblem
 * decides which values are usable for the reader, the check and the repair alike. Fallback values
 * are copied without a check, so they must be usable already.
 */
#include "Game/Configs/OrbikGameConfig.h"

#include "Engine/Core/Log.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <type_traits>

namespace Game::Configs
{

namespace
{
// A range takes effect only when it is listed here; an int key without an entry accepts any value.
constexpr ConfigRange Ranges[] = {ChunksPerLevelRange};

// A JSON number the member's type cannot hold. The codecs would turn a float beyond float range
// into infinity, and an integer member cannot take a float past long long at all.
template <class M> std::string NumberProblem(const Engine::Json& json)
{
    // Only numbers stored as floating point are tested: 12 is left to the codec, 12.0 goes on.
    if (!json.is_number_float())
        return {};
    const double d = json.get<double>();
    if constexpr (std::is_floating_point_v<M>)
    {
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
            return "outside float range: " + json.dump();
    }
    else if constexpr (std::is_integral_v<M>)
    {
        // The limit lies just under the largest long long, about 9.22e18: 1e19 stops here, while
        // 5e9 goes on to the codec.
        if (!std::isfinite(d) || std::fabs(d) >= 9.0e18)
            return "integer out of range: " + json.dump();
    }
    return {};
}
} // namespace

std::string ConfigValueProblem(std::string_view key, int value)
{
    // Both ends are allowed: for chunks_per_level 30 passes, and 31 gives "31 is outside 2..30".
    for (const ConfigRange& range : Ranges)
        if (range.key == key && (value < range.min || value > range.max))
            return std::to_string(value) + " is outside " + std::to_string(range.min) + ".." +
                   std::to_string(range.max);
    return {};
}

std::string ConfigValueProblem(std::string_view, float value)
{
    return std::isfinite(value) ? std::string() : "not a finite number";
}

std::vector<BadConfigKey> CheckOrbikGameConfigValues(const OrbikGameConfig& config)
{
    std::vector<BadConfigKey> bad;
    // The member's type picks the overload: int tests the range, float tests for a finite value,
    // and strings reach the template that accepts everything.
    VisitOrbikGameConfigFields(config, [&](std::string_view key, const auto& member) {
        std::string problem = ConfigValueProblem(key, member);
        if (!problem.empty())
            bad.push_back({std::string(key), std::move(problem)});
    });
    return bad;
}

#define SPIRE_DETAIL_ORBIK_VISIT_PAIR(configs, field)                                                                  \
    visit(std::string_view(#field), configs.target.field, configs.source.field);

std::vector<BadConfigKey> ReplaceUnusableValues(OrbikGameConfig& config, const OrbikGameConfig& fallback)
{
    std::vector<BadConfigKey> bad;
    // The field macro takes a single context argument, so both records travel in one struct.
    struct
    {
        OrbikGameConfig& target;
        const OrbikGameConfig& source;
    } configs{config, fallback};
    // The macro calls this lambda by name, so it has to stay "visit".
    auto visit = [&](std::string_view key, auto& member, const auto& replacement) {
        std::string problem = ConfigValueProblem(key, member);
        if (problem.empty())
            return;
        bad.push_back({std::string(key), std::move(problem)});
        member = replacement;
    };
    SPIRE_FOR_EACH_ARG(SPIRE_DETAIL_ORBIK_VISIT_PAIR, configs, SPIRE_ORBIK_GAME_CONFIG_FIELDS)
    return bad;
}

#undef SPIRE_DETAIL_ORBIK_VISIT_PAIR

OrbikGameConfig ReadOrbikGameConfig(const Engine::Json& record, const OrbikGameConfig& fallback,
                                    std::vector<BadConfigKey>& badKeys)
{
    OrbikGameConfig config = fallback;
    const bool isObject = record.is_object();
    VisitOrbikGameConfigFields(config, [&](std::string_view key, auto& member) {
        // The visit goes on for a record that is not an object, so badKeys still names each
        // member.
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
        using Member = std::decay_t<decltype(member)>;
        // Comes before the codec because 1e39 would be infinity in a float member afterwards, and
        // the message could no longer show the delivered number.
        if (std::string problem = NumberProblem<Member>(*it); !problem.empty())
        {
            badKeys.push_back({std::string(key), std::move(problem)});
            return;
        }
        // Read into a copy so a half-read or unusable value never replaces the fallback.
        auto value = member;
        // Errors are caught for each member, so one mistyped key does not keep the rest from being
        // read.
        try
        {
            Engine::FieldCodec<Member>::Read(*it, value);
            if (std::string problem = ConfigValueProblem(key, value); !problem.empty())
            {
                badKeys.push_back({std::string(key), std::move(problem)});
                return;
            }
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
    // Tested first, since badKeys would otherwise repeat the same reason for each key in the
    // warning.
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
