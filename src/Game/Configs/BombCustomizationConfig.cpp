/*
 * Finds bomb skins by id and checks the catalogue as it loads. GetBombInfo tries the asked id and
 * then the default one through Find, and Validate uses the same Find to make sure the default
 * exists, so a catalogue that passed Validate yields an entry for whatever id is asked.
 */
#include "Game/Configs/BombCustomizationConfig.h"

#include "Engine/Content/ContentValidator.h"

SPIRE_ASSET(Game::Configs::BombCustomizationConfig, "Configs/BombCustomizationConfig")

namespace Game::Configs
{

const BombInfo* BombCustomizationConfig::Find(int bombId) const
{
    // The pointer returned leads into the vector, so it holds only while the catalogue lives and
    // its list is unchanged.
    for (const BombInfo& entry : _bombInfos)
        if (entry.Id() == bombId)
            return &entry;
    return nullptr;
}

const BombInfo* BombCustomizationConfig::GetBombInfo(int bombId) const
{
    if (const BombInfo* entry = Find(bombId))
        return entry;
    return Find(_defaultBombId);
}

void BombCustomizationConfig::Validate() const
{
    using namespace CatalogueChecks;
    for (size_t i = 0; i < _bombInfos.size(); ++i)
    {
        const BombInfo& entry = _bombInfos[i];
        CheckSprite(EntryField("_bombInfos", i, "_icon"), entry.Icon());
        const struct
        {
            const char* field;
            float value;
        } amounts[] = {{"_explosionEffectTime", entry.ExplosionEffectTime()},
                       {"_explosionForce", entry.ExplosionForce()},
                       {"_explosionRadius", entry.ExplosionRadius()}};
        // Zero passes, so a bomb that pushes nothing is valid content.
        for (const auto& a : amounts)
            if (a.value < 0.0f)
                throw Engine::FieldError(EntryField("_bombInfos", i, a.field), "must not be negative");
    }
    // The entry type is spelled out because it cannot be deduced through the conversion from
    // vector to span.
    CheckUniqueIds<BombInfo>("_bombInfos", _bombInfos);
    if (!Find(_defaultBombId))
        throw Engine::FieldError("_defaultBombId", "no bomb has id " + std::to_string(_defaultBombId));
}

} // namespace Game::Configs
