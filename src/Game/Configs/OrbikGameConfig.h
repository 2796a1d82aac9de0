#pragma once

#include "Engine/Content/Record.h"

#include <string>
#include <string_view>
#include <vector>

namespace Game::Configs
{

/// The game's tuning record as the publisher SDK delivers it (the remote configuration), and as the
/// local default "Configs/default_orbik_configs" holds it. Member names are the JSON member names.
/// The initialisers are only a safety net for a build whose default file cannot be read; the file
/// is what ships. Read it through RemoteConfigWrapper, never directly.
struct OrbikGameConfig
{
    int rate_us_after_level = 4;
    int chunks_per_level = 5;
    int count_dynamites_for_place = 3;
    std::string ignored_patterns;
    std::string tutorial_levels_mask = "111";
    int lucky_chest_start_level = 5;
    int lucky_chest_level_interval = 5;
    std::string levels_config_path = "LevelsConfig";
    int bonus_levels_enabled = 0;
    int bonus_levels_start_level = 10;
    int bonus_levels_interval = 5;
    int bonus_level_is_first = 0;
    std::string bonusLevelsStartSequence;
    int chest_key_level_period_spawn = 3;
    int chest_key_start_level = 5;
    int level_ball_unlock_steps_1 = 2;
    int level_ball_unlock_steps_2 = 3;
    int level_ball_unlock_steps_3 = 4;
    std::string chestSuperPrizeForcePhasesQueue;
    std::string chestSuperPrizeRandomPhasesValues;
    std::string chestGemPrizeValues;
    float second_until_show_close_button_rate_game_android = 2.0f;
    int random_weapon_cost = 500;
    int random_weapon_cost_delta = 250;
    int dynamite_enabled = 0;
    int unlock_level_missions = 1000;
    int unlock_level_garage = 1000;
    int unlock_level_characters = 5;
    int unlock_level_guns = 3;
    int enemies_to_money_multiplier = 10;
    int hostages_to_money_multiplier = 20;
    int gameovers_before_skip_button = 2;
    int shield_start_level = 4;
    int weaponbooster_start_level = 6;
    std::string booster_sequence = "shield,weapon,,";
    int booster_sequence_start_level = 4;
    std::string booster_weapon_to_level_mapping = R"({"mappings":[{"id":4,"level":6}]})";
    int try_gun_min_level = 8;
    int try_gun_period = 4;
    std::string try_gun_sequence = "automate,shotgun,pistol";
    std::string winscreen_sequence = "x3,chests,x3,gunshop";
    int clothes_customize_start_level = 3;
    int gunshop_start_level = 4;
    int money_x3_start_level = 2;
    int chests_start_level = 3;
    std::string winscreen_chests_rewards = "outfile:winscreen_chests_rewards";
    int winscreen_sequence_start = 2;
    int shield_booster_maxcount = 3;
    std::string weapon_cost_config = "outfile:weapon_cost_config";
    int adaptive_difficulty_start_level = 4;
    float movement_speed_min = 12.0f;
    float movement_speed_max = 32.0f;
    float movement_speed_default = 20.0f;
    float hard_mode_threshold = 25.0f;
    float easy_mode_threshold = 16.0f;
    std::string victory_step_sequence = "1,1.5,2";
    std::string lose_step_sequence = "2,3,4";
    float delay_continue_boosters = 2.0f;
    float delay_continue = 2.0f;
    int allow_hostage_chunk_every_level = 3;
    int shots_haptic_enabled = 1;
    int explosions_haptic_enabled = 1;
    std::string character_skin_order = "101,201,301,102,202,302,103,203,303";
    int hide_banners_on_low_config = 1;
};

// Every member, in declaration order.
#define SPIRE_ORBIK_GAME_CONFIG_FIELDS                                                                                 \
    rate_us_after_level, chunks_per_level, count_dynamites_for_place, ignored_patterns, tutorial_levels_mask,          \
        lucky_chest_start_level, lucky_chest_level_interval, levels_config_path, bonus_levels_enabled,                 \
        bonus_levels_start_level, bonus_levels_interval, bonus_level_is_first, bonusLevelsStartSequence,               \
        chest_key_level_period_spawn, chest_key_start_level, level_ball_unlock_steps_1, level_ball_unlock_steps_2,     \
        level_ball_unlock_steps_3, chestSuperPrizeForcePhasesQueue, chestSuperPrizeRandomPhasesValues,                 \
        chestGemPrizeValues, second_until_show_close_button_rate_game_android, random_weapon_cost,                     \
        random_weapon_cost_delta, dynamite_enabled, unlock_level_missions, unlock_level_garage,                        \
        unlock_level_characters, unlock_level_guns, enemies_to_money_multiplier, hostages_to_money_multiplier,         \
        gameovers_before_skip_button, shield_start_level, weaponbooster_start_level, booster_sequence,                 \
        booster_sequence_start_level, booster_weapon_to_level_mapping, try_gun_min_level, try_gun_period,              \
        try_gun_sequence, winscreen_sequence, clothes_customize_start_level, gunshop_start_level,                      \
        money_x3_start_level, chests_start_level, winscreen_chests_rewards, winscreen_sequence_start,                  \
        shield_booster_maxcount, weapon_cost_config, adaptive_difficulty_start_level, movement_speed_min,              \
        movement_speed_max, movement_speed_default, hard_mode_threshold, easy_mode_threshold, victory_step_sequence,   \
        lose_step_sequence, delay_continue_boosters, delay_continue, allow_hostage_chunk_every_level,                  \
        shots_haptic_enabled, explosions_haptic_enabled, character_skin_order, hide_banners_on_low_config

// The local file is strict: an unknown or mistyped member is a content error naming it.
SPIRE_RECORD(OrbikGameConfig, SPIRE_ORBIK_GAME_CONFIG_FIELDS)

#define SPIRE_DETAIL_ORBIK_VISIT(config, field) visit(std::string_view(#field), config.field);

/// Calls visit(name, member) for every member in declaration order.
template <class Config, class Visitor> void VisitOrbikGameConfigFields(Config& config, Visitor&& visit)
{
    SPIRE_FOR_EACH_ARG(SPIRE_DETAIL_ORBIK_VISIT, config, SPIRE_ORBIK_GAME_CONFIG_FIELDS)
}

/// One member of a delivered record that could not be used, and why.
struct BadConfigKey
{
    std::string key;
    std::string problem;
};

/// The values the users of an integer key can work with (both ends included).
struct ConfigRange
{
    std::string_view key;
    int min = 0;
    int max = 0;
};

/// Chunks a level may have: every one is built (one per frame), so a huge count would never end.
inline constexpr ConfigRange ChunksPerLevelRange{"chunks_per_level", 2, 30};

/// Why a value read for `key` is unusable: outside the key's range, or a float that is not finite.
/// Empty when it is fine (keys of other types always are).
std::string ConfigValueProblem(std::string_view key, int value);
std::string ConfigValueProblem(std::string_view key, float value);
template <class T> std::string ConfigValueProblem(std::string_view, const T&)
{
    return {};
}

/// Every member of `config` whose value ConfigValueProblem refuses, in declaration order.
std::vector<BadConfigKey> CheckOrbikGameConfigValues(const OrbikGameConfig& config);
/// Puts the value of `fallback` into every member CheckOrbikGameConfigValues refuses; returns those.
std::vector<BadConfigKey> ReplaceUnusableValues(OrbikGameConfig& config, const OrbikGameConfig& fallback);

/// Reads a delivered record leniently, member by member: a member that is missing, of the wrong
/// kind, outside its range or outside float range keeps its value from `fallback` and is listed in
/// `badKeys`; unknown members are ignored (a newer configuration may carry keys this build does not
/// know). A record that is not an object keeps every value of `fallback`.
OrbikGameConfig ReadOrbikGameConfig(const Engine::Json& record, const OrbikGameConfig& fallback,
                                    std::vector<BadConfigKey>& badKeys);

/// The same, logging one warning that names every bad key (nothing when all were good).
OrbikGameConfig ReadOrbikGameConfig(const Engine::Json& record, const OrbikGameConfig& fallback);

} // namespace Game::Configs
