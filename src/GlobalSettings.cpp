/*
 * Answers questions about the game's options by combining in-memory overrides, remote values from
 * RemoteConfigWrapper and the player's stored state in Var. Catalogue lookups take an id, often
 * the stored selection, to a shared config object and yield null or an empty result when that
 * object is absent. The weapon-trial functions parse remote text anew on each call, log what they
 * cannot use and carry on with what is left. The difficulty functions read and move one stored
 * speed, bounded by remote limits. All state is static, so the catalogues have to be handed over
 * before their lookups can find anything, except for the helicopter one, which loads itself.
 */
#include "GlobalSettings.h"

#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/NamedEnum.h"
#include "Engine/Core/CommaList.h"
#include "Engine/Core/Log.h"
#include "Game/Configs/BombCustomizationConfig.h"
#include "Game/Configs/BoosterWeaponToLevelMapping.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "RemoteConfigWrapper.h"
#include "Utils/FormatError.h"
#include "Utils/JsonHelper.h"
#include "Utils/TextUtils.h"
#include "Var.h"

#include <algorithm>

using Game::Configs::BombInfo;
using Game::Configs::BoosterWeaponToLevelMapping;
using Game::Configs::CharacterSkinInfo;
using Game::Configs::GunType;
using Game::Configs::HelicopterCustomizationConfig;
using Game::Configs::HelicopterSkinInfo;
using Game::Configs::SkinType;
using Game::Configs::WeaponSkinInfo;

namespace
{

// An absent list counts as owning nothing, so callers need not tell it from an empty one.
bool Contains(const std::optional<std::vector<int>>& ids, int id)
{
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

size_t CountOf(const std::optional<std::vector<int>>& ids)
{
    return ids ? ids->size() : 0;
}

} // namespace

// The test is whether an override exists, not its value, so an override of 0 is honoured.
int GlobalSettings::DynamiteCount()
{
    return _dynamiteCount ? *_dynamiteCount : RemoteConfigWrapper::CountDynamitesForPlace();
}

void GlobalSettings::SetDynamiteCount(std::optional<int> count)
{
    _dynamiteCount = count;
}

std::string GlobalSettings::LevelConfigPath()
{
    return _levelConfigPath ? *_levelConfigPath : RemoteConfigWrapper::LevelsConfigPath();
}

void GlobalSettings::SetLevelConfigPath(std::optional<std::string> path)
{
    _levelConfigPath = std::move(path);
}

std::string GlobalSettings::LevelConfigAsset()
{
    // Read once, so the name that is checked is exactly the name that is joined to the folder
    // below.
    const std::string name = LevelConfigPath();
    if (name.empty())
        return {};
    // The remote value comes from outside the content and must not reach files beyond it.
    if (!Engine::Resources::CheckName(name, _levelConfigPath ? "level catalogue override"
                                                             : "remote value 'levels_config_path'"))
        return {};
    return "Configs/Levels/" + name;
}

// --- Catalogue access -----------------------------------------------------------------------------

void GlobalSettings::SetWeaponConfig(std::shared_ptr<const Game::Configs::WeaponCustomizationConfig> config)
{
    weaponCustomizationConfig = std::move(config);
}

void GlobalSettings::SetCharactersConfig(std::shared_ptr<const Game::Configs::CharacterCustomizationConfig> config)
{
    characterCustomizationConfig = std::move(config);
}

void GlobalSettings::SetBombConfig(std::shared_ptr<const Game::Configs::BombCustomizationConfig> config)
{
    bombCustomizationConfig = std::move(config);
}

std::span<const WeaponSkinInfo> GlobalSettings::GetWeaponInfos()
{
    return weaponCustomizationConfig ? weaponCustomizationConfig->SkinInfos() : std::span<const WeaponSkinInfo>{};
}

std::vector<const WeaponSkinInfo*> GlobalSettings::GetPremiumWeaponInfos()
{
    return weaponCustomizationConfig ? weaponCustomizationConfig->PremiumSkinInfos()
                                     : std::vector<const WeaponSkinInfo*>{};
}

std::vector<const WeaponSkinInfo*> GlobalSettings::GetNonPremiumWeaponInfos()
{
    return weaponCustomizationConfig ? weaponCustomizationConfig->NonPremiumSkinInfos()
                                     : std::vector<const WeaponSkinInfo*>{};
}

std::span<const int> GlobalSettings::GetWeaponRewardOrder()
{
    return weaponCustomizationConfig ? weaponCustomizationConfig->RewardOrder() : std::span<const int>{};
}

const WeaponSkinInfo* GlobalSettings::GetWeaponSkinInfo(int skinId)
{
    return weaponCustomizationConfig ? weaponCustomizationConfig->GetSkinInfo(skinId) : nullptr;
}

// Uses the same lookup as any other id, so a stored id the catalogue does not know is subject to
// the catalogue's default fallback.
const WeaponSkinInfo* GlobalSettings::GetCurrentWeaponSkinInfo()
{
    return GetWeaponSkinInfo(Var::WeaponSkinInfoId());
}

std::span<const CharacterSkinInfo> GlobalSettings::GetCharacterInfos()
{
    return characterCustomizationConfig ? characterCustomizationConfig->SkinInfos()
                                        : std::span<const CharacterSkinInfo>{};
}

// The type is needed besides the id because head, body and legs share one catalogue while each has
// its own stored selection.
const CharacterSkinInfo* GlobalSettings::GetCharacterSkinInfo(int skinId, SkinType type)
{
    return characterCustomizationConfig ? characterCustomizationConfig->GetSkinInfo(skinId, type) : nullptr;
}

const CharacterSkinInfo* GlobalSettings::GetCurrentHeadSkinInfo()
{
    return GetCharacterSkinInfo(Var::CharacterHeadSkinInfoId(), SkinType::Head);
}

const CharacterSkinInfo* GlobalSettings::GetCurrentBodySkinInfo()
{
    return GetCharacterSkinInfo(Var::CharacterBodySkinInfoId(), SkinType::Body);
}

const CharacterSkinInfo* GlobalSettings::GetCurrentLegsSkinInfo()
{
    return GetCharacterSkinInfo(Var::CharacterLegsSkinInfoId(), SkinType::Legs);
}

// Loads on demand and keeps the result. After a failure the pointer stays empty, so each later
// call tries to load, and logs, again.
const HelicopterCustomizationConfig* GlobalSettings::HelicopterConfig()
{
    if (!_helicopterCustomizationConfig)
    {
        try
        {
            _helicopterCustomizationConfig =
                Engine::Resources::Load<HelicopterCustomizationConfig>(HelicopterCustomizationConfig::ResourcePath);
        }
        catch (const std::exception& e)
        {
            // The helicopter keeps its authored look; the rest of the game does not depend on it.
            Engine::Log::Error("Helicopter catalogue is not available: {}", e.what());
        }
    }
    return _helicopterCustomizationConfig.get();
}

std::span<const HelicopterSkinInfo> GlobalSettings::GetHelicopterInfos()
{
    // Held in a local because calling HelicopterConfig twice could repeat a failed load.
    const HelicopterCustomizationConfig* config = HelicopterConfig();
    return config ? config->SkinInfos() : std::span<const HelicopterSkinInfo>{};
}

const HelicopterSkinInfo* GlobalSettings::GetHelicopterSkinInfo(int skinId)
{
    const HelicopterCustomizationConfig* config = HelicopterConfig();
    return config ? config->GetSkinInfo(skinId) : nullptr;
}

const HelicopterSkinInfo* GlobalSettings::GetCurrentHelicopterSkinInfo()
{
    return GetHelicopterSkinInfo(Var::HelicopterSkinInfoId());
}

const BombInfo* GlobalSettings::GetCurrentBombInfo()
{
    return bombCustomizationConfig ? bombCustomizationConfig->GetBombInfo(Var::BombInfoId()) : nullptr;
}

// A level's fixed mapping comes first; the rotating sequence is the fallback both for a level
// without a mapping and for one whose weapon is unknown.
const WeaponSkinInfo* GlobalSettings::GetBoosterWeaponSkinInfoByLevel(int level)
{
    if (!weaponCustomizationConfig)
        return nullptr;
    const BoosterWeaponToLevelMapping mapping = GetWeaponBoosterMappings();
    // If a level is listed twice, the first entry decides, even when its weapon turns out to be
    // unknown.
    const auto it = std::find_if(mapping.mappings.begin(), mapping.mappings.end(),
                                 [level](const Game::Configs::WeaponIdToLevelMapping& m) { return m.level == level; });
    if (it != mapping.mappings.end())
    {
        // An exact lookup: the catalogue's default fallback would also select the default weapon,
        // taking the player's own choice away because of a bad remote value.
        if (const WeaponSkinInfo* weapon = weaponCustomizationConfig->FindSkinInfo(it->id))
            return weapon;
        Engine::Log::Error("Weapon booster mapping for level {} names an unknown weapon: {}", level, it->id);
    }
    return GetCurrentGunOfSequence();
}

// Picks a gun type by how often the trial was shown, then a weapon a little better than the best
// one owned. With the sequence pistol, shotgun and 3 showings, 3 % 2 = 1 selects shotgun; if the
// best owned shotgun has gun level 2, level 4 is tried first and then level 3.
const WeaponSkinInfo* GlobalSettings::GetCurrentGunOfSequence()
{
    if (!weaponCustomizationConfig)
        return nullptr;
    const std::vector<GunType> sequence = GetTryGunSequence();
    if (sequence.empty())
        return nullptr;
    // Converted to int so that the modulo below stays signed; with an unsigned count a negative
    // counter would wrap to a huge value.
    const int count = static_cast<int>(sequence.size());
    const int shown = Var::TryGunBoosterShownTimes();
    // The remainder of a negative number is negative in C++, hence the extra addition: with 3
    // entries, a counter of -1 gives -1, then 2, a valid index.
    const GunType type = sequence[static_cast<size_t>(((shown % count) + count) % count)];

    // Stays 0 when no weapon of this type is owned, so the search then looks for gun level 2 and
    // after that level 1. Owned ids missing from the catalogue are skipped.
    int best = 0;
    if (const auto owned = Var::GetOwnedWeapons())
        for (int id : *owned)
            if (const WeaponSkinInfo* weapon = weaponCustomizationConfig->FindSkinInfo(id);
                weapon && weapon->GunType() == type)
                best = std::max(best, weapon->GunLevel());

    const std::span<const WeaponSkinInfo> weapons = weaponCustomizationConfig->SkinInfos();
    // The order matters: the jump of two levels is preferred and one level is the fallback. Levels
    // must match exactly, so a gap of more than two levels yields null.
    for (int step : {2, 1})
    {
        const auto it = std::find_if(weapons.begin(), weapons.end(), [&](const WeaponSkinInfo& w) {
            return w.GunType() == type && w.GunLevel() == best + step;
        });
        // Points into the catalogue's own storage through the span, not at a local copy, so it
        // outlives this call.
        if (it != weapons.end())
            return &*it;
    }
    return nullptr;
}

// --- Ownership -------------------------------------------------------------------------------------

bool GlobalSettings::IsWeaponSkinOpen(int id)
{
    return Contains(Var::GetOwnedWeapons(), id);
}

bool GlobalSettings::IsCharacterSkinOpen(int id)
{
    return Contains(Var::GetOwnedCharacters(), id);
}

bool GlobalSettings::IsHelicopterSkinOpen(int id)
{
    return Contains(Var::GetOwnedHelicopters(), id);
}

bool GlobalSettings::IsGunCustomizeOpen()
{
    // A single weapon leaves nothing to choose between.
    return CountOf(Var::GetOwnedWeapons()) > 1;
}

bool GlobalSettings::IsCharacterCustomizeOpen()
{
    // Three ids may be just one head, one body and one pair of legs, which offers no choice yet.
    return CountOf(Var::GetOwnedCharacters()) > 3;
}

// --- Level recipes ---------------------------------------------------------------------------------

bool GlobalSettings::IsIgnoredPattern(std::string_view patternName)
{
    // An empty name is found at position 0 of any text, so it counts as ignored.
    return RemoteConfigWrapper::IgnoredPatterns().find(patternName) != std::string::npos;
}

bool GlobalSettings::IsAllowedTutorialLevel(int levelIndex)
{
    // Must come before the cast: a negative index would turn into a huge unsigned one, pass as
    // beyond the mask and be allowed.
    if (levelIndex < 0)
        return false;
    const std::string mask = RemoteConfigWrapper::TutorialLevelsMask();
    const auto index = static_cast<size_t>(levelIndex);
    // With the mask "101", level 0 is allowed, level 1 is not, level 2 is, and so is everything
    // from 3 on. An empty mask allows every level from 0 up. The size test also guards the
    // indexing after it.
    return index >= mask.size() || mask[index] == '1';
}

// --- Weapon trials ---------------------------------------------------------------------------------

BoosterWeaponToLevelMapping GlobalSettings::GetWeaponBoosterMappings()
{
    const std::string text = RemoteConfigWrapper::BoosterWeaponToLevelMapping();
    BoosterWeaponToLevelMapping mapping;
    // Empty text means no fixed trials are configured; it is not an error, so it is neither parsed
    // nor logged.
    if (text.empty())
        return mapping;
    try
    {
        Engine::FieldCodec<BoosterWeaponToLevelMapping>::Read(Utils::JsonHelper::Parse(text), mapping);
    }
    catch (const Engine::FieldError& e)
    {
        // A bad remote value must not stop the level from starting: no fixed trials then.
        Engine::Log::Error("Weapon booster mapping is not valid ({}{}): \"{}\"",
                           e.Path().empty() ? "" : e.Path() + ": ", e.Problem(), text);
        // Returns a fresh object rather than `mapping`, which may already be partly filled when
        // reading fails.
        return {};
    }
    catch (const std::exception& e)
    {
        // Takes the remaining standard exceptions, which carry no field path to report.
        Engine::Log::Error("Weapon booster mapping is not valid ({}): \"{}\"", e.what(), text);
        return {};
    }
    return mapping;
}

// Looks only at the level numbers, not at the catalogue. A true result therefore does not promise
// that the mapped weapon exists; GetBoosterWeaponSkinInfoByLevel deals with that case.
bool GlobalSettings::IsWeaponBoosterLevel(int level)
{
    const BoosterWeaponToLevelMapping mapping = GetWeaponBoosterMappings();
    return std::any_of(mapping.mappings.begin(), mapping.mappings.end(),
                       [level](const Game::Configs::WeaponIdToLevelMapping& m) { return m.level == level; });
}

std::vector<GunType> GlobalSettings::GetTryGunSequence()
{
    std::vector<GunType> sequence;
    // Kept in a named string because the pieces are views into it and must not outlive it.
    const std::string text = Utils::WithoutBlanks(RemoteConfigWrapper::TryGunSequence());
    std::vector<std::string_view> pieces;
    // An empty text or a stray comma names no weapon at all.
    Engine::ParseCommaList(text, pieces, Engine::EmptyItems::Skip);
    static constexpr Engine::EnumNames<GunType, 3> words{
        {{"pistol", GunType::Pistol}, {"automate", GunType::Automate}, {"shotgun", GunType::Shotgun}}};
    for (std::string_view piece : pieces)
    {
        // Order and repeats are kept, and both matter to GetCurrentGunOfSequence:
        // "pistol,pistol,shotgun" gives the pistol two of every three turns. An unknown word takes
        // no slot, so it also shortens the cycle.
        if (const std::optional<GunType> gun = Engine::FindEnum(words, piece))
            sequence.push_back(*gun);
        else
            Engine::Log::Error("Unknown weapon type: {}", piece);
    }
    return sequence;
}

// --- Difficulty ------------------------------------------------------------------------------------

Game::GameDifficulty GlobalSettings::GetGameDifficulty()
{
    // Below the start level the stored speed is not consulted at all.
    if (Var::CurrentLevel() < RemoteConfigWrapper::AdaptiveDifficultyStartLevel())
        return Game::GameDifficulty::Tutorial;
    const float speed = Var::DifficultyMovementSpeed();
    // Both thresholds are inclusive and Easy is tested first, so it wins if they ever overlap.
    // With thresholds 0.9 and 1.1, a speed of 0.9 is Easy, 1.0 is Normal and 1.1 is Hard.
    if (speed <= RemoteConfigWrapper::EasyModeThreshold())
        return Game::GameDifficulty::Easy;
    if (speed >= RemoteConfigWrapper::HardModeThreshold())
        return Game::GameDifficulty::Hard;
    return Game::GameDifficulty::Normal;
}

bool GlobalSettings::ChangeGameDifficulty(int currentLevel)
{
    if (currentLevel < RemoteConfigWrapper::AdaptiveDifficultyStartLevel())
    {
        // Clearing the streaks keeps results from these early levels from counting once the
        // adaptive levels begin.
        Var::SetWinStreak(0);
        Var::SetLoseStreak(0);
        return true;
    }
    // Works on a local copy and stores it only at the end, so leaving early on a bad step keeps
    // the old value.
    float speed = Var::DifficultyMovementSpeed();
    float step = 0.0f;
    try
    {
        step = RemoteConfigWrapper::DifficultyStep();
    }
    catch (const Utils::FormatError& e)
    {
        // Caught here so the win or loss flow that called us still completes (level number,
        // screens, reload); only the difficulty stays where it was.
        Engine::Log::Error("ChangeGameDifficulty failed, speed stays {}: {}", speed, e.what());
        return false;
    }
    Engine::Log::Info("ChangeGameDifficulty {} {} {}", Var::WinStreak(), Var::LoseStreak(), step);
    speed += step;
    // With a maximum of 1.05, a speed of 1.0 and a step of 0.1 ends at 1.05, not 1.1. The lower
    // bound is applied last, so it wins if the remote limits contradict each other.
    if (speed > RemoteConfigWrapper::MovementSpeedMax())
        speed = RemoteConfigWrapper::MovementSpeedMax();
    if (speed < RemoteConfigWrapper::MovementSpeedMin())
        speed = RemoteConfigWrapper::MovementSpeedMin();
    Var::SetDifficultyMovementSpeed(speed);
    return true;
}

// The values repeat the initialisers in the header, so a changed default has to be changed in both
// places.
void GlobalSettings::Reset()
{
    HudEnabled = true;
    UseTapToNextFloor = false;
    GameMode = Game::GameMode::AroundTower;
    ShowLevelBar = true;
    GameLogicType = Game::GameLogic::Default;
    _dynamiteCount.reset();
    _levelConfigPath.reset();
    PerformanceHalfPieces = false;
    PerformanceTargetFps = 60;
    PerformanceLowEffects = false;
    ShowBanners = false;
    BoosterWeaponId = -1;
    GunBoosterLevelDelayed = -1;
    PlayerBoughtGunLastLevel = -1;
    // Releasing a catalogue may destroy it, so entry pointers and spans obtained earlier must not
    // be used after this.
    bombCustomizationConfig.reset();
    weaponCustomizationConfig.reset();
    characterCustomizationConfig.reset();
    // The next helicopter lookup loads the catalogue again, while the other three stay absent
    // until they are set.
    _helicopterCustomizationConfig.reset();
    InitialAnimationSpeed = 1.0f;
    CustomFirstChunk.reset();
    BloodEnabled = true;
}
