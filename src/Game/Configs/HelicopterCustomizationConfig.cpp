/*
 * Finds helicopter skins by id and resets the player's selection when the id asked for is unknown.
 * FindSkinInfo is the plain scan the other methods build on, while GetSkinInfo can also write to
 * Var.
 */
#include "Game/Configs/HelicopterCustomizationConfig.h"

#include "Engine/Content/ContentValidator.h"
#include "Var.h"

#include <algorithm>

SPIRE_ASSET(Game::Configs::HelicopterCustomizationConfig, "Configs/HelicopterCustomizationConfig")

namespace Game::Configs
{

const HelicopterSkinInfo* HelicopterCustomizationConfig::FindSkinInfo(int skinId) const
{
    for (const HelicopterSkinInfo& entry : _skinInfos)
        if (entry.Id() == skinId)
            return &entry;
    return nullptr;
}

const HelicopterSkinInfo* HelicopterCustomizationConfig::GetSkinInfo(int skinId) const
{
    if (const HelicopterSkinInfo* entry = FindSkinInfo(skinId))
        return entry;
    const HelicopterSkinInfo* fallback = FindSkinInfo(_defaultSkinId);
    if (!fallback)
        return nullptr;
    // This const method changes state outside the object here: with default 1 and unknown id 9,
    // helicopter 1 becomes the selected one.
    Var::SetHelicopterSkinInfoId(fallback->Id());
    const auto owned = Var::GetOwnedHelicopters();
    // An absent list counts as not owning the default.
    if (!owned || std::find(owned->begin(), owned->end(), fallback->Id()) == owned->end())
        Var::SetOwnedHelicopters(fallback->Id());
    return fallback;
}

void HelicopterCustomizationConfig::Validate() const
{
    using namespace CatalogueChecks;
    for (size_t i = 0; i < _skinInfos.size(); ++i)
        CheckSprite(EntryField("_skinInfos", i, "_icon"), _skinInfos[i].Icon());
    CheckUniqueIds<HelicopterSkinInfo>("_skinInfos", _skinInfos);
    if (!FindSkinInfo(_defaultSkinId))
        throw Engine::FieldError("_defaultSkinId", "no helicopter has id " + std::to_string(_defaultSkinId));
    // A separate last pass, so unknown sprites, repeated ids and a bad default are reported before
    // an absent icon.
    for (size_t i = 0; i < _skinInfos.size(); ++i)
        CheckIconGiven(EntryField("_skinInfos", i, "_icon"), _skinInfos[i].Icon());
}

} // namespace Game::Configs
