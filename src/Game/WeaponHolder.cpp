/*
 * Keeps a gun model under the weapon parent and rebuilds it when the booster weapon id changes.
 * Awake publishes this holder and builds the first model; Update compares the id with the one seen
 * last frame and calls UpdateWeapon on a difference. UpdateWeapon also records the gun type, from
 * which Shoot picks its animation trigger.
 */
#include "Game/WeaponHolder.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Shooters/WeaponData.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"

#include <vector>

namespace Game
{

SPIRE_COMPONENT(WeaponHolder, _weaponParent, _shooterAnimator)

void WeaponHolder::Awake()
{
    SceneLinks::WeaponHolder = this;
    _lastFrameBoosterWeaponId = GlobalSettings::BoosterWeaponId;
    UpdateWeapon();
}

void WeaponHolder::OnDestroy()
{
    // The link is cleared only while it still points here, so another holder that registered later
    // keeps its place.
    if (SceneLinks::WeaponHolder.Get() == this)
        SceneLinks::WeaponHolder.Reset();
}

void WeaponHolder::Update()
{
    if (GlobalSettings::BoosterWeaponId != _lastFrameBoosterWeaponId)
        UpdateWeapon();
    _lastFrameBoosterWeaponId = GlobalSettings::BoosterWeaponId;
}

Shooters::WeaponData* WeaponHolder::UpdateWeapon()
{
    Engine::Transform& parent = _weaponParent ? *_weaponParent : GetTransform();
    // Copied: destroying detaches children from the list being walked.
    const std::vector<Engine::Transform*> children = parent.Children();
    for (Engine::Transform* child : children)
        Engine::Destroy(&child->GetGameObject());
    // Dropped before the early return below, so CurrentWeapon cannot hand out the old model's data
    // when the new skin has no model.
    _weapon.Reset();

    const Configs::WeaponSkinInfo* skin = nullptr;
    // An id of -1 means no booster weapon; then, or when the lookup yields null, the equipped skin
    // is used.
    if (GlobalSettings::BoosterWeaponId != -1 && GlobalSettings::weaponCustomizationConfig)
        skin = GlobalSettings::weaponCustomizationConfig->FindSkinInfo(GlobalSettings::BoosterWeaponId);
    if (!skin)
        skin = GlobalSettings::GetCurrentWeaponSkinInfo();
    if (!skin || !skin->Prefab())
    {
        // One flag covers both errors in this method, so once either is logged this holder logs
        // neither again.
        if (!_reportedNoModel)
            Engine::Log::Error("WeaponHolder: weapon {} has no model (_skinPrefab); the player holds no gun",
                               skin ? skin->Id() : -1);
        _reportedNoModel = true;
        return nullptr;
    }
    _weaponType = skin->GunType();
    Engine::GameObject& model = Engine::Instantiate(skin->Prefab(), &parent);
    // The hand may still be switched off while the player is set up.
    _weapon = model.GetComponentInChildren<Shooters::WeaponData>(true);
    if (!_weapon && !_reportedNoModel)
    {
        Engine::Log::Error("WeaponHolder: the model of weapon {} has no WeaponData; it cannot shoot", skin->Id());
        _reportedNoModel = true;
    }
    return _weapon.Get();
}

void WeaponHolder::Shoot()
{
    if (Engine::Animator* animator = _shooterAnimator.Get())
        animator->SetTrigger(_weaponType == Configs::GunType::Pistol ? "Shoot1" : "Shoot2");
}

} // namespace Game
