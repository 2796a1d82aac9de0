#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/Configs/GunType.h"

namespace Engine
{
class Animator;
class Transform;
} // namespace Engine

namespace Game
{

namespace Shooters
{
class WeaponData;
}

/// Holds the player's gun model on the character: the equipped weapon skin, or the trial weapon
/// while one is lent. It swaps the model in the frame after a trial starts or ends, and plays the
/// character's shot animation. Registers itself in SceneLinks::WeaponHolder.
class WeaponHolder final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(WeaponHolder)

  public:
    /// Replaces the model under the weapon parent with the current skin's. Returns the new
    /// model's weapon data; null (logged once) when the skin has no model or the model has no
    /// WeaponData.
    Shooters::WeaponData* UpdateWeapon();
    /// "Shoot1" on the character's animation for a pistol, "Shoot2" for the other guns.
    void Shoot();

    /// The current model's data; null when there is none.
    Shooters::WeaponData* CurrentWeapon() const { return _weapon.Get(); }
    /// Where the gun's model goes (the holder's own object without one).
    void SetWeaponParent(Engine::Transform* parent) { _weaponParent = parent; }
    Configs::GunType WeaponType() const { return _weaponType; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Engine::Ref<Engine::Transform> _weaponParent;
    Engine::Ref<Engine::Animator> _shooterAnimator;

    int _lastFrameBoosterWeaponId = -1;
    Configs::GunType _weaponType = Configs::GunType::Pistol;
    Engine::Ref<Shooters::WeaponData> _weapon;
    bool _reportedNoModel = false;
};

} // namespace Game
