/*
 * Finds weapons in the catalogue and checks the catalogue's content. The lookups return pointers
 * to the catalogue's own entries, so they must not outlive it. FindSkinInfo only searches, whereas
 * GetSkinInfo may also change the player's stored selection and owned weapons through Var. That
 * fallback relies on the default id naming an entry, which Validate enforces.
 */
#include "Game/Configs/WeaponCustomizationConfig.h"

#include "Engine/Content/ContentValidator.h"
#include "Var.h"

#include <algorithm>

SPIRE_ASSET(Game::Configs::WeaponCustomizationConfig, "Configs/WeaponCustomizationConfig")

namespace Game::Configs
{

namespace
{

// Keeps catalogue order and points at the entries behind the span, so no weapon is copied.
std::vector<const WeaponSkinInfo*> Where(std::span<const WeaponSkinInfo> entries, bool premium)
{
    std::vector<const WeaponSkinInfo*> out;
    for (const WeaponSkinInfo& entry : entries)
        if (entry.IsPremium() == premium)
            out.push_back(&entry);
    return out;
}

} // namespace

std::vector<const WeaponSkinInfo*> WeaponCustomizationConfig::PremiumSkinInfos() const
{
    return Where(_skinInfos, true);
}

std::vector<const WeaponSkinInfo*> WeaponCustomizationConfig::NonPremiumSkinInfos() const
{
    return Where(_skinInfos, false);
}

const WeaponSkinInfo* WeaponCustomizationConfig::FindSkinInfo(int skinId) const
{
    for (const WeaponSkinInfo& entry : _skinInfos)
        if (entry.Id() == skinId)
            return &entry;
    return nullptr;
}

const WeaponSkinInfo* WeaponCustomizationConfig::GetSkinInfo(int skinId) const
{
    if (const WeaponSkinInfo* entry = FindSkinInfo(skinId))
        return entry;
    const WeaponSkinInfo* fallback = FindSkinInfo(_defaultSkinId);
    // Leaves before anything is stored, so a catalogue without its default weapon does not alter
    // the player's data.
    if (!fallback)
        return nullptr;
    // A fresh install (nothing selected yet) or a weapon that left the catalogue: the player gets
    // the starting weapon, and owns it. Only once, or every such lookup would grow the list.
    Var::SetWeaponSkinInfoId(fallback->Id());
    const auto owned = Var::GetOwnedWeapons();
    // A missing owned list counts as not owning the weapon, so the default is added in that case
    // too.
    if (!owned || std::find(owned->begin(), owned->end(), fallback->Id()) == owned->end())
        Var::SetOwnedWeapon(fallback->Id());
    return fallback;
}

void WeaponCustomizationConfig::Validate() const
{
    using namespace CatalogueChecks;
    for (size_t i = 0; i < _skinInfos.size(); ++i)
    {
        const WeaponSkinInfo& entry = _skinInfos[i];
        CheckEnum(EntryField("_skinInfos", i, "_gunType"), static_cast<int>(entry.GunType()), 3, "gun type");
        CheckSprite(EntryField("_skinInfos", i, "_icon"), entry.Icon());
    }
    // FindSkinInfo returns the first match, so a duplicate id would hide the later weapon from
    // every lookup by id.
    CheckUniqueIds<WeaponSkinInfo>("_skinInfos", _skinInfos);
    if (!FindSkinInfo(_defaultSkinId))
        throw Engine::FieldError("_defaultSkinId", "no weapon has id " + std::to_string(_defaultSkinId));
    // Each reward id must resolve to a weapon; the index in the field name, such as
    // "_rewardOrder[2]", shows which one does not.
    for (size_t i = 0; i < _rewardOrder.size(); ++i)
        if (!FindSkinInfo(_rewardOrder[i]))
            throw Engine::FieldError("_rewardOrder[" + std::to_string(i) + "]",
                                     "no weapon has id " + std::to_string(_rewardOrder[i]));
    // Last, so that a catalogue with a worse fault reports that one first.
    for (size_t i = 0; i < _skinInfos.size(); ++i)
    {
        if (!_skinInfos[i].Prefab())
            throw Engine::FieldError(EntryField("_skinInfos", i, "_skinPrefab"),
                                     "a weapon needs a model for the player to hold");
        CheckIconGiven(EntryField("_skinInfos", i, "_icon"), _skinInfos[i].Icon());
    }
}

} // namespace Game::Configs
