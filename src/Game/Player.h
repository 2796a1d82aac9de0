#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Vector3.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{
class Animator;
class Collider;
class Prefab;
class Renderer;
class Rigidbody;
class Transform;
struct Material;
} // namespace Engine

namespace Game
{

namespace Boosters
{
class ShieldBooster;
}
namespace Configs
{
class CharacterSkinInfo;
}

/// The player character in the helicopter: the point enemies aim at, the shield, the outfit and
/// the death (a blow to the head, blood, the camera's "Kill" animation and a death slow motion
/// that ends with KillCameraFinished). Published as SceneLinks::Player while it lives.
class Player : public Engine::Component
{
    SPIRE_COMPONENT_BODY(Player)

  public:
    /// The head impulse on death is the bullet's direction times a value in this range.
    static constexpr float kMinHeadImpulse = 15.0f;
    static constexpr float kMaxHeadImpulse = 30.0f;

    /// The enemies' aim point.
    Engine::Transform* Head() const { return _head.Get(); }

    /// An enemy bullet reached the player, flying along `direction`. Does nothing once dead or
    /// deactivated.
    void Kill(Engine::Vector3 direction);
    /// The level was won: the player can no longer die and a running death slow motion stops.
    void Deactivate();
    /// Raises the gun in hand: "Aim1" for a pistol, "Aim2" for the other guns.
    void StartGame();
    /// Sets any animation trigger (the customization screens pose the character).
    void ChangePose(std::string_view animationTrigger);
    /// Puts the part on its renderer by type; a null part or another type changes nothing.
    void SetSkin(const Configs::CharacterSkinInfo* skinInfo);
    /// Paints the helicopter the player sits in (its renderer's material); the untinted parts keep
    /// their colours. Without a helicopter renderer it changes nothing.
    void SetHelicopterSkin(const Engine::Material& material);

    bool IsDead() const { return _isDead; }
    bool IsKillTimescale() const { return _isKillTimescale; }
    Boosters::ShieldBooster* Shield() const { return _shield.Get(); }
    float KillTime() const { return _killTime; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Engine::Ref<Engine::Renderer> _rendererHead;
    Engine::Ref<Engine::Renderer> _rendererBody;
    Engine::Ref<Engine::Renderer> _rendererLegs;
    Engine::Ref<Engine::Transform> _head;
    Engine::Ref<Engine::Transform> _transformForShield;
    std::shared_ptr<const Engine::Prefab> _shieldPrefab;
    Engine::Ref<Engine::Rigidbody> _headRigidbody;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Collider> _bodyCollider;
    std::shared_ptr<const Engine::Prefab> _bloodEffect;
    Engine::AnimationCurve _killTimescaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
    float _killTime = 1.5f;
    /// The helicopter body the paint job goes on.
    Engine::Ref<Engine::Renderer> _helicopterRenderer;

    std::vector<Engine::Ref<Engine::Rigidbody>> _rigidBodies;
    std::vector<Engine::Ref<Engine::Collider>> _colliders;
    bool _isKillTimescale = false;
    float _killTimer = 0.0f;
    int _timescaleToken = 0;
    bool _isDead = false;
    Engine::Ref<Boosters::ShieldBooster> _shield;
};

} // namespace Game
