/*
 * Resolves outfit parts by id, keeps the selected part of each type in Var, and checks the
 * catalogue as it loads. Heads, bodies and legs share one list, so lookups go by id alone, and the
 * type decides which default, stored selection or preview template applies. GetSkinInfo is more
 * than a lookup: falling back to a default also writes to Var, so use FindSkinInfo where the
 * player's state must not change.
 */
#include "Game/Configs/CharacterCustomizationConfig.h"

#include "Engine/Content/ContentValidator.h"
#include "Var.h"

#include <algorithm>
#include <stdexcept>
#include <string>

SPIRE_ASSET(Game::Configs::CharacterCustomizationConfig, "Configs/CharacterCustomizationConfig")

namespace Game::Configs
{

void ThrowUnknownSkinType(SkinType type)
{
    throw std::invalid_argument("Unknown character skin type: " + std::to_string(static_cast<int>(type)));
}

void CharacterSkinInfo::Select() const
{
    switch (_type)
    {
        case SkinType::Head:
            Var::SetCharacterHeadSkinInfoId(_id);
            return;
        case SkinType::Body:
            Var::SetCharacterBodySkinInfoId(_id);
            return;
        case SkinType::Legs:
            Var::SetCharacterLegsSkinInfoId(_id);
            return;
    }
    // Reached only when `_type` holds a number that matches none of the cases, since each case
    // returns.
    ThrowUnknownSkinType(_type);
}

bool CharacterSkinInfo::IsSelected() const
{
    switch (_type)
    {
        case SkinType::Head:
            return Var::CharacterHeadSkinInfoId() == _id;
        case SkinType::Body:
            return Var::CharacterBodySkinInfoId() == _id;
        case SkinType::Legs:
            return Var::CharacterLegsSkinInfoId() == _id;
    }
    // No return value is needed after this call because the function is declared [[noreturn]].
    ThrowUnknownSkinType(_type);
}

int CharacterCustomizationConfig::DefaultSkinId(SkinType type) const
{
    switch (type)
    {
        case SkinType::Head:
            return _defaultHeadId;
        case SkinType::Body:
            return _defaultBodyId;
        case SkinType::Legs:
            return _defaultLegsId;
    }
    ThrowUnknownSkinType(type);
}

const CharacterSkinInfo* CharacterCustomizationConfig::FindSkinInfo(int skinId) const
{
    for (const CharacterSkinInfo& entry : _skinInfos)
        if (entry.Id() == skinId)
            return &entry;
    return nullptr;
}

const CharacterSkinInfo* CharacterCustomizationConfig::GetSkinInfo(int skinId, SkinType type) const
{
    // The type is checked first, so a bad type fails even when the id would have been found.
    const int defaultId = DefaultSkinId(type);
    if (const CharacterSkinInfo* entry = FindSkinInfo(skinId))
        return entry;
    const CharacterSkinInfo* fallback = FindSkinInfo(defaultId);
    if (!fallback)
        return nullptr;
    // Select stores the part under its own type, not under the `type` argument; Validate makes
    // sure the two agree for the defaults.
    fallback->Select();
    const auto owned = Var::GetOwnedCharacters();
    // A missing list counts as one without the id, and testing it first keeps the search from
    // dereferencing it.
    if (!owned || std::find(owned->begin(), owned->end(), fallback->Id()) == owned->end())
        Var::SetOwnedCharacter(fallback->Id());
    return fallback;
}

// The result refers to a member of the catalogue, so a caller that may outlive the catalogue must
// copy the shared pointer.
const std::shared_ptr<const Engine::Prefab>& CharacterCustomizationConfig::GetUiPrefab(SkinType type) const
{
    switch (type)
    {
        case SkinType::Head:
            return _headUiPrefab;
        case SkinType::Body:
            return _bodyUiPrefab;
        case SkinType::Legs:
            return _legsUiPrefab;
    }
    ThrowUnknownSkinType(type);
}

void CharacterCustomizationConfig::Validate() const
{
    using namespace CatalogueChecks;
    for (size_t i = 0; i < _skinInfos.size(); ++i)
    {
        const CharacterSkinInfo& entry = _skinInfos[i];
        // Stored values 0 to 2 pass. A further part type needs this count raised as well as a case
        // in each switch above.
        CheckEnum(EntryField("_skinInfos", i, "_type"), static_cast<int>(entry.Type()), 3, "part type");
        if (!entry.Mesh())
            throw Engine::FieldError(EntryField("_skinInfos", i, "_mesh"), "an outfit part needs a mesh");
    }
    // Ids are compared across all types, so a head and a body cannot share one; FindSkinInfo
    // ignores the type and would only ever return the first.
    CheckUniqueIds<CharacterSkinInfo>("_skinInfos", _skinInfos);
    const struct
    {
        const char* field;
        int id;
        SkinType type;
    } defaults[] = {{"_defaultHeadId", _defaultHeadId, SkinType::Head},
                    {"_defaultBodyId", _defaultBodyId, SkinType::Body},
                    {"_defaultLegsId", _defaultLegsId, SkinType::Legs}};
    for (const auto& d : defaults)
    {
        const CharacterSkinInfo* entry = FindSkinInfo(d.id);
        if (!entry)
            throw Engine::FieldError(d.field, "no outfit part has id " + std::to_string(d.id));
        // Without this, a head default that names a body part would make GetSkinInfo select a body
        // when asked for a missing head.
        if (entry->Type() != d.type)
            throw Engine::FieldError(d.field, "outfit part " + std::to_string(d.id) + " is of another part type");
    }
}

} // namespace Game::Configs
