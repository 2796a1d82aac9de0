/*
 * Puts weapons, outfit parts and helicopter skins behind one interface, so that a grid can show,
 * test and select them alike. An adapter holds only a pointer to its catalogue entry and reads it
 * at each call, so it has no copy that could go stale. Select stores the choice first and then
 * updates the object in the scene, if SceneLinks has one; IsSelected finds the current choice
 * through GlobalSettings. The Adapt overloads build whole lists through one shared template.
 */
#include "Game/Customization/SkinInfoCustomizeAdapters.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/CharacterSkinObjectAdapter.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Meta/RewardResolver.h"
#include "Game/Player.h"
#include "Game/WeaponHolder.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Var.h"

#include <algorithm>

namespace Game::Configs::CustomizeScreenAdapters
{

std::string WeaponSkinInfoCustomizeAdapter::GetIcon() const
{
    return _skinInfo->Icon();
}

std::shared_ptr<const Engine::Prefab> WeaponSkinInfoCustomizeAdapter::Get3DObject() const
{
    return _skinInfo->Prefab();
}

SkinInfo3dUiParams WeaponSkinInfoCustomizeAdapter::Get3dUiParams() const
{
    // Gun models draw through the regular material path, which a clipped slot does not change.
    return {_skinInfo->Ui3dPosition(), _skinInfo->Ui3dRotation(), _skinInfo->Ui3dScale()};
}

void WeaponSkinInfoCustomizeAdapter::Select() const
{
    // UpdateWeapon is not told which weapon to show, so the id has to be stored before the call.
    // With no holder in the scene the choice is still kept.
    Var::SetWeaponSkinInfoId(_skinInfo->Id());
    if (WeaponHolder* holder = SceneLinks::WeaponHolder.Get())
        holder->UpdateWeapon();
}

void WeaponSkinInfoCustomizeAdapter::SetOwned() const
{
    Var::SetOwnedWeapon(_skinInfo->Id());
}

bool WeaponSkinInfoCustomizeAdapter::IsSelected() const
{
    // Entries are compared by id, not by address, and with no current weapon nothing counts as
    // selected.
    const WeaponSkinInfo* current = GlobalSettings::GetCurrentWeaponSkinInfo();
    return current && current->Id() == _skinInfo->Id();
}

bool WeaponSkinInfoCustomizeAdapter::IsOpen() const
{
    return GlobalSettings::IsWeaponSkinOpen(_skinInfo->Id());
}

int WeaponSkinInfoCustomizeAdapter::Id() const
{
    return _skinInfo->Id();
}

std::shared_ptr<const Engine::Prefab> CharacterSkinInfoCustomizeAdapter::Get3DObject() const
{
    const CharacterCustomizationConfig* config = GlobalSettings::characterCustomizationConfig.get();
    // The prefab is chosen by part type, so parts of one type share a model and differ only in
    // what the dress callback below puts on it. Without a loaded config there is no preview.
    return config ? config->GetUiPrefab(_skinInfo->Type()) : nullptr;
}

SkinInfo3dUiParams CharacterSkinInfoCustomizeAdapter::Get3dUiParams() const
{
    // The callbacks capture this pointer by value instead of the adapter, so they remain usable
    // after the adapter is destroyed, as long as the catalogue entry lives.
    const CharacterSkinInfo* part = _skinInfo;
    auto dress = [part](Engine::Transform& model) {
        if (auto* adapter = model.GetGameObject().GetComponent<CharacterSkinObjectAdapter>())
        {
            adapter->SetUiAnimation();
            adapter->SetMaterial(part->UIMaterial());
            adapter->SetMesh(part->Mesh());
        }
    };
    // Replaces the material alone; mesh and animation stay as dress set them. A model without a
    // CharacterSkinObjectAdapter is left unchanged by both callbacks.
    auto mask = [part](Engine::Transform& model) {
        if (auto* adapter = model.GetGameObject().GetComponent<CharacterSkinObjectAdapter>())
            adapter->SetMaterial(part->UIMaskedMaterial());
    };
    return {part->Ui3dPosition(), part->Ui3dRotation(), part->Ui3dScale(), dress, mask};
}

void CharacterSkinInfoCustomizeAdapter::Select() const
{
    _skinInfo->Select();
    if (Player* player = SceneLinks::Player.Get())
        player->SetSkin(_skinInfo);
}

void CharacterSkinInfoCustomizeAdapter::SetOwned() const
{
    // The source is fixed to Money for any caller, so an entry gained another way needs its own
    // call to RewardResolver.
    Meta::RewardResolver::SetCharacterOwned(*_skinInfo, Meta::RewardSource::Money);
}

bool CharacterSkinInfoCustomizeAdapter::IsSelected() const
{
    // Through the current part of the type, so that a stored id the catalogue lost falls back to
    // the default part (selected and owned) instead of leaving the grid with nothing worn.
    const CharacterSkinInfo* current = nullptr;
    // There is no default case: a type not listed leaves current null, and the entry reads as not
    // selected.
    switch (_skinInfo->Type())
    {
        case SkinType::Head:
            current = GlobalSettings::GetCurrentHeadSkinInfo();
            break;
        case SkinType::Body:
            current = GlobalSettings::GetCurrentBodySkinInfo();
            break;
        case SkinType::Legs:
            current = GlobalSettings::GetCurrentLegsSkinInfo();
            break;
    }
    return current && current->Id() == _skinInfo->Id() && _skinInfo->IsSelected();
}

bool CharacterSkinInfoCustomizeAdapter::IsOpen() const
{
    return GlobalSettings::IsCharacterSkinOpen(_skinInfo->Id());
}

Engine::Color CharacterSkinInfoCustomizeAdapter::GetIconTint() const
{
    // The colour comes from the same material the preview model wears, so grid cell and preview
    // agree.
    return _skinInfo->UIMaterial().color;
}

int CharacterSkinInfoCustomizeAdapter::Id() const
{
    return _skinInfo->Id();
}

std::string HelicopterSkinInfoCustomizeAdapter::GetIcon() const
{
    return _skinInfo->Icon();
}

SkinInfo3dUiParams HelicopterSkinInfoCustomizeAdapter::Get3dUiParams() const
{
    // A neutral placement is enough, because this adapter offers no preview model to place.
    return {Engine::Vector3::Zero(), Engine::Quaternion::Identity(), Engine::Vector3::One()};
}

void HelicopterSkinInfoCustomizeAdapter::Select() const
{
    Var::SetHelicopterSkinInfoId(_skinInfo->Id());
    // Shown at once, like a weapon or an outfit part taken on their screens.
    if (Player* player = SceneLinks::Player.Get())
        player->SetHelicopterSkin(_skinInfo->Material());
}

void HelicopterSkinInfoCustomizeAdapter::SetOwned() const
{
    Meta::RewardResolver::SetHelicopterOwned(_skinInfo->Id(), Meta::RewardSource::Money);
}

bool HelicopterSkinInfoCustomizeAdapter::IsSelected() const
{
    const HelicopterSkinInfo* current = GlobalSettings::GetCurrentHelicopterSkinInfo();
    return current && current->Id() == _skinInfo->Id();
}

bool HelicopterSkinInfoCustomizeAdapter::IsOpen() const
{
    return GlobalSettings::IsHelicopterSkinOpen(_skinInfo->Id());
}

int HelicopterSkinInfoCustomizeAdapter::Id() const
{
    return _skinInfo->Id();
}

namespace
{
// Null entries are skipped, so the result can be shorter than the input: {A, null, B} gives two
// adapters with B at index 1. Match an adapter to its entry by Id, not by position in the
// catalogue.
template <class Adapter, class Entry> AdapterList AdaptAll(std::span<const Entry* const> entries)
{
    AdapterList adapters;
    // The input size is an upper bound, so the loop never reallocates.
    adapters.reserve(entries.size());
    for (const Entry* entry : entries)
        if (entry)
            adapters.push_back(std::make_unique<Adapter>(*entry));
    return adapters;
}
} // namespace

AdapterList SkinInfoCustomizeAdaptersHelper::Adapt(std::span<const WeaponSkinInfo* const> entries)
{
    return AdaptAll<WeaponSkinInfoCustomizeAdapter>(entries);
}

AdapterList SkinInfoCustomizeAdaptersHelper::Adapt(std::span<const CharacterSkinInfo* const> entries)
{
    return AdaptAll<CharacterSkinInfoCustomizeAdapter>(entries);
}

AdapterList SkinInfoCustomizeAdaptersHelper::Adapt(std::span<const HelicopterSkinInfo* const> entries)
{
    return AdaptAll<HelicopterSkinInfoCustomizeAdapter>(entries);
}

} // namespace Game::Configs::CustomizeScreenAdapters
