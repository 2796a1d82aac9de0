/*
 * Picks the collapse effect for a ball skin by linear scan, with a default entry as the fallback.
 */
#include "Game/Configs/CollapseEffectCustomizationConfig.h"

#include "Engine/Content/ContentValidator.h"

SPIRE_ASSET(Game::Configs::CollapseEffectCustomizationConfig, "Configs/CollapseEffectCustomizationConfig")

namespace Game::Configs
{

const CollapseEffect* CollapseEffectCustomizationConfig::Find(int id) const
{
    for (const CollapseEffect& entry : _collapseEffects)
        if (entry.Id() == id)
            return &entry;
    return nullptr;
}

const CollapseEffect* CollapseEffectCustomizationConfig::GetCollapseEffect(int ballSkinId) const
{
    // With entries 1 and 2 and default 1, asking for 7 misses, then returns entry 1.
    if (const CollapseEffect* entry = Find(ballSkinId))
        return entry;
    return Find(_defaultEffectId);
}

void CollapseEffectCustomizationConfig::Validate() const
{
    // Find stops at the first match, so a repeated id would make the later entry unreachable.
    CatalogueChecks::CheckUniqueIds<CollapseEffect>("_collapseEffects", _collapseEffects);
    if (!Find(_defaultEffectId))
        throw Engine::FieldError("_defaultEffectId", "no collapse effect has id " + std::to_string(_defaultEffectId));
}

} // namespace Game::Configs
