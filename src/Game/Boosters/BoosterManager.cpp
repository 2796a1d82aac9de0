/*
 * Chooses the booster offered before a level and changes the player's stock when one is granted or
 * taken back. An offer is picked by priority: a weapon trial, then a shield for a player who has
 * none, then the place in the remotely configured sequence that the booster progress points at.
 * Choosing only names a description; AddBooster and RemoveBooster change the lent weapon or the
 * shield count, which live in GlobalSettings and Var, not in the manager.
 */
#include "Game/Boosters/BoosterManager.h"

#include "Engine/Content/Resources.h"
#include "Engine/Core/Log.h"
#include "Game/Boosters/BoosterDescription.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "Var.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Game::Boosters
{

namespace
{
/// Whether weapon trials are on. A period below 1 (reported once per value) lends no
/// weapon at all: not from the grid, the fixed mapping nor the booster sequence.
bool WeaponTrialsOn()
{
    const int period = RemoteConfigWrapper::TryGunPeriod();
    if (period > 0)
        return true;
    if (RemoteConfigWrapper::FirstReport("try_gun_period", std::to_string(period)))
        Engine::Log::Warning("Remote config try_gun_period = {}: no weapon trial is offered", period);
    return false;
}
} // namespace

BoosterManager::BoosterManager()
{
    LoadDescriptions();
}

void BoosterManager::LoadDescriptions()
{
    if (_loaded)
        return;
    // Set before the load, so a failed load is not tried again by later calls.
    _loaded = true;
    try
    {
        for (auto& [path, description] : Engine::Resources::LoadAll<BoosterDescription>(BoosterDescription::Folder))
            _descriptions.push_back(std::move(description));
    }
    catch (const std::exception& e)
    {
        // No offers this run rather than no level.
        Engine::Log::Error("Boosters: {}; no booster is offered", e.what());
        // Leaves the list empty rather than half filled if the exception came partway.
        _descriptions.clear();
    }
}

const std::vector<std::shared_ptr<const BoosterDescription>>& BoosterManager::Descriptions()
{
    LoadDescriptions();
    return _descriptions;
}

const BoosterDescription* BoosterManager::GetDescription(BoosterType type)
{
    for (const auto& description : Descriptions())
        if (description->Type() == type)
            return description.get();
    return nullptr;
}

int BoosterManager::GetBoosterUnlockLevel(BoosterType type)
{
    return type == BoosterType::Weapon ? RemoteConfigWrapper::WeaponboosterStartLevel()
                                       : RemoteConfigWrapper::ShieldStartLevel();
}

bool BoosterManager::IsWeaponTrialLevel(int level)
{
    // An id other than -1 means a weapon is already lent, which rules out a trial. WeaponTrialsOn
    // also ensures a period of at least 1, which the modulo below relies on.
    if (level < GetBoosterUnlockLevel(BoosterType::Weapon) || GlobalSettings::BoosterWeaponId != -1 ||
        !WeaponTrialsOn())
        return false;
    if (GlobalSettings::IsWeaponBoosterLevel(level))
        return true;
    if (!GlobalSettings::GetCurrentGunOfSequence())
        return false;
    const int minLevel = RemoteConfigWrapper::TryGunMinLevel();
    const int period = RemoteConfigWrapper::TryGunPeriod();
    // With a minimum level of 5 and a period of 3 the grid is 5, 8, 11 and so on.
    const bool onGrid = level >= minLevel && (level - minLevel) % period == 0;
    if (!onGrid && level != GlobalSettings::GunBoosterLevelDelayed)
        return false;
    // A gun bought on level 7 moves the trial of level 8 to level 9: 9 is stored as the delayed
    // level and then passes the test above although it is off the grid. Asking about level 8 again
    // stores the same 9.
    if (GlobalSettings::PlayerBoughtGunLastLevel == level - 1)
    {
        GlobalSettings::GunBoosterLevelDelayed = level + 1;
        return false;
    }
    return true;
}

const BoosterDescription* BoosterManager::CurrentBoosterOffer() const
{
    const int level = Var::CurrentLevel();
    if (IsWeaponTrialLevel(level))
        return GetDescription(BoosterType::Weapon);
    const int shields = Var::ShieldBoosterCount();
    if (level >= GetBoosterUnlockLevel(BoosterType::Shield) && shields <= 0)
        return GetDescription(BoosterType::Shield);

    std::string sequence = RemoteConfigWrapper::BoosterSequence();
    RemoteConfigWrapper::WarnUnknownWords("booster_sequence", sequence, {"shield", "weapon", ""});
    sequence.erase(std::remove(sequence.begin(), sequence.end(), ' '), sequence.end());
    if (sequence.empty())
        return nullptr;
    // Empty pieces count as places in the sequence that offer nothing.
    std::vector<std::string_view> places;
    size_t start = 0;
    // Running up to and including the size lets a trailing comma add an empty place: in "shield,"
    // the second start is 7, equal to the size, which gives two places.
    while (start <= sequence.size())
    {
        const size_t comma = sequence.find(',', start);
        places.push_back(
            std::string_view(sequence).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Progress wraps round the sequence: with "shield,,weapon", progress 4 lands on 4 % 3 = 1, the
    // empty place, and offers nothing. A negative value would turn into a huge index in the cast,
    // hence the floor of 0.
    const int progress = std::max(Var::BoosterProgress(), 0);
    const std::string_view word = places[static_cast<size_t>(progress) % places.size()];
    if (word == "weapon")
        return level >= GetBoosterUnlockLevel(BoosterType::Weapon) && WeaponTrialsOn() &&
                       GlobalSettings::GetBoosterWeaponSkinInfoByLevel(level) != nullptr
                   ? GetDescription(BoosterType::Weapon)
                   : nullptr;
    if (word == "shield")
        return level >= GetBoosterUnlockLevel(BoosterType::Shield) &&
                       shields < RemoteConfigWrapper::ShieldBoosterMaxCount()
                   ? GetDescription(BoosterType::Shield)
                   : nullptr;
    return nullptr;
}

void BoosterManager::AddBooster(BoosterType type)
{
    if (type == BoosterType::Weapon)
    {
        const Configs::WeaponSkinInfo* weapon = GlobalSettings::GetBoosterWeaponSkinInfoByLevel(Var::CurrentLevel());
        // A level without a booster weapon stores -1, so nothing counts as lent.
        GlobalSettings::BoosterWeaponId = weapon ? weapon->Id() : -1;
    }
    else
        Var::SetShieldBoosterCount(Var::ShieldBoosterCount() + 1);
}

void BoosterManager::RemoveBooster(BoosterType type)
{
    if (type == BoosterType::Weapon)
        GlobalSettings::BoosterWeaponId = -1;
    else
        Var::SetShieldBoosterCount(std::max(Var::ShieldBoosterCount() - 1, 0));
}

} // namespace Game::Boosters
