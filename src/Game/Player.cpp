/*
 * Runs the player character from set-up to death. Awake publishes the player, collects the body
 * parts and leaves them to the animation, then applies the chosen skins and creates the shield.
 * Kill reverses those physics and animator settings and starts the death slow motion, which Update
 * plays along a curve and closes with KillCameraFinished. Two flags steer this: _isDead makes Kill
 * a one-time event, and _isKillTimescale tells Update whether there is anything to play.
 */
#include "Game/Player.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SkinnedMeshRenderer.h"
#include "Game/Boosters/ShieldBooster.h"
#include "Game/Camera/KillCameraAnimator.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Generic/TimeController.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"

namespace Game
{

SPIRE_COMPONENT(Player, _rendererHead, _rendererBody, _rendererLegs, _head, _transformForShield, _shieldPrefab,
                _headRigidbody, _animator, _bodyCollider, _bloodEffect, _killTimescaleCurve, _killTime,
                _helicopterRenderer)

namespace
{
constexpr std::string_view kKill = "Kill";
constexpr std::string_view kAim1 = "Aim1";
constexpr std::string_view kAim2 = "Aim2";

void ApplySkin(Engine::Renderer* renderer, const Configs::CharacterSkinInfo& skin)
{
    if (!renderer)
        return;
    renderer->SetMaterial(skin.Material());
    // A part without a mesh only recolours what is there.
    const Engine::Mesh* mesh = skin.Mesh();
    if (!mesh)
        return;
    // The two renderer kinds take a mesh through different setters. Any other kind keeps its shape
    // and gets the material only.
    if (auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer))
        skinned->SetSharedMesh(mesh);
    else if (auto* plain = dynamic_cast<Engine::MeshRenderer*>(renderer))
        plain->SetMesh(mesh);
}
} // namespace

void Player::Awake()
{
    SceneLinks::Player = this;

    // Taken before the shield is made: the shield's collider is not part of the body.
    for (Engine::Rigidbody* body : GetComponentsInChildren<Engine::Rigidbody>(true))
        _rigidBodies.emplace_back(body);
    for (Engine::Collider* collider : GetComponentsInChildren<Engine::Collider>(true))
        _colliders.emplace_back(collider);

    // Only the direct parent is searched; without an Animator there the scene link is left as it
    // was.
    if (Engine::Transform* parent = GetTransform().Parent())
        if (auto* helicopter = parent->GetComponent<Engine::Animator>())
            SceneLinks::HelicopterAnimator = helicopter;

    // Alive the body follows the animation; the physics only takes over on death.
    for (const auto& body : _rigidBodies)
        if (Engine::Rigidbody* rb = body.Get())
        {
            rb->SetIsKinematic(true);
            rb->SetUseGravity(false);
        }
    // Kill turns the trigger flag off again, when the parts have to collide as a ragdoll.
    for (const auto& collider : _colliders)
        if (Engine::Collider* c = collider.Get())
            c->SetIsTrigger(true);
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(true);

    // Each call finds its renderer from the skin's own type, and a null skin leaves the part as it
    // is.
    SetSkin(GlobalSettings::GetCurrentHeadSkinInfo());
    SetSkin(GlobalSettings::GetCurrentBodySkinInfo());
    SetSkin(GlobalSettings::GetCurrentLegsSkinInfo());
    if (const Configs::HelicopterSkinInfo* helicopter = GlobalSettings::GetCurrentHelicopterSkinInfo())
        SetHelicopterSkin(helicopter->Material());

    if (_shieldPrefab && !_shield)
    {
        // Without a slot of its own the shield hangs on the player's root.
        Engine::Transform* slot = _transformForShield ? _transformForShield.Get() : &GetTransform();
        Engine::GameObject& shield = Engine::Instantiate(*_shieldPrefab, slot);
        _shield = shield.GetComponent<Boosters::ShieldBooster>();
        if (!_shield)
            Engine::Log::Error("Player '{}': _shieldPrefab has no ShieldBooster", GetGameObject().Path());
    }
}

void Player::OnDestroy()
{
    // Another player may have published itself in the meantime; its link must survive this one's
    // destruction.
    if (SceneLinks::Player.Get() == this)
        SceneLinks::Player.Reset();
}

void Player::Kill(Engine::Vector3 direction)
{
    if (_isDead)
        return;
    // Set before anything else, so another bullet changes nothing and the impulse, blood and slow
    // motion happen once.
    _isDead = true;
    if (Engine::Collider* body = _bodyCollider.Get())
        body->SetEnabled(false);

    if (Boosters::ShieldBooster* shield = _shield.Get())
        shield->Kill();

    // Undoes what Awake set on the same bodies and hands them to the physics.
    for (const auto& body : _rigidBodies)
        if (Engine::Rigidbody* rb = body.Get())
        {
            rb->SetIsKinematic(false);
            rb->SetUseGravity(true);
        }
    for (const auto& collider : _colliders)
        if (Engine::Collider* c = collider.Get())
            c->SetIsTrigger(false);
    // A running animator would go on posing the bones and fight the ragdoll.
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(false);

    // Must come after the bodies stop being kinematic, since a kinematic body does not react to
    // forces.
    if (Engine::Rigidbody* head = _headRigidbody.Get())
        head->AddForce(direction * Engine::Random::Range(kMinHeadImpulse, kMaxHeadImpulse), Engine::ForceMode::Impulse);

    if (GlobalSettings::BloodEnabled && _bloodEffect)
    {
        const Engine::Vector3 headPosition = _head ? _head->Position() : GetTransform().Position();
        // Sets the blood back towards the shooter and slightly up: with the head at (0, 10, 0) and
        // direction (0, 0, 1) it appears at (0, 10.1, -0.25). The rotation faces against the
        // bullet; a zero direction has nothing to face, hence the identity.
        const Engine::Vector3 position = headPosition - direction * 0.25f + Engine::Vector3::Up() * 0.1f;
        const Engine::Quaternion rotation = direction.SqrMagnitude() > 0.0f
                                                ? Engine::Quaternion::LookRotation(-direction)
                                                : Engine::Quaternion::Identity();
        // Attached to the player's parent, so the effect does not follow the falling body.
        Engine::Instantiate(*_bloodEffect, position, rotation, GetTransform().Parent());
    }

    Camera::KillCameraAnimator::Stop();
    if (Engine::Animator* camera = SceneLinks::MainCameraAnimator.Get())
        camera->SetTrigger(kKill);

    // From here on Update drives the slow motion. The request starts at the curve's first value,
    // and its token is kept so that Update can change the same request.
    _isKillTimescale = true;
    _killTimer = 0.0f;
    if (Generic::TimeController* time = Generic::TimeController::Current())
        _timescaleToken =
            time->AddRequest(_killTimescaleCurve.Evaluate(0.0f), Generic::TimeController::Priority::KillCamera);
}

void Player::Update()
{
    if (!_isKillTimescale)
        return;
    _killTimer += Engine::Time::DeltaTime();
    Generic::TimeController* time = Generic::TimeController::Current();
    // A kill time of zero or less jumps to the curve's end and avoids the division. Halfway
    // through the default 1.5 seconds this is 0.75 / 1.5 = 0.5; the last step can pass 1 slightly.
    const float normalized = _killTime > 0.0f ? _killTimer / _killTime : 1.0f;
    if (time)
        time->UpdateRequest(_timescaleToken, _killTimescaleCurve.Evaluate(normalized));
    if (_killTimer <= _killTime)
        return;
    // Lowered before the event goes out, so it is sent once and its listeners already see the slow
    // motion as over. The event is sent even when there is no time controller.
    _isKillTimescale = false;
    if (time)
        time->Clear();
    Generic::GlobalEventDispatcher::Instance().Dispatch(
        Generic::KillCameraFinished(Generic::GameOverReason::PlayerKilled));
}

void Player::Deactivate()
{
    // Reuses the death flag to make Kill return early, so IsDead() is also true for a player who
    // has won. With the other flag down, Update stops before it can send KillCameraFinished.
    _isDead = true;
    _isKillTimescale = false;
}

void Player::StartGame()
{
    // An id of -1 means no booster weapon; any other id wins over the chosen weapon. If that id
    // finds nothing, the chosen weapon is not tried instead.
    const Configs::WeaponSkinInfo* weapon = GlobalSettings::BoosterWeaponId != -1
                                                ? GlobalSettings::GetWeaponSkinInfo(GlobalSettings::BoosterWeaponId)
                                                : GlobalSettings::GetCurrentWeaponSkinInfo();
    if (!weapon)
    {
        Engine::Log::Warning("Player: no weapon to aim with; the pose stays as it is");
        return;
    }
    ChangePose(weapon->GunType() == Configs::GunType::Pistol ? kAim1 : kAim2);
}

void Player::ChangePose(std::string_view animationTrigger)
{
    if (Engine::Animator* animator = _animator.Get())
        animator->SetTrigger(animationTrigger);
}

void Player::SetSkin(const Configs::CharacterSkinInfo* skinInfo)
{
    if (!skinInfo)
        return;
    // Renderers may be unset here; ApplySkin tests for null.
    switch (skinInfo->Type())
    {
        case Configs::SkinType::Head:
            ApplySkin(_rendererHead.Get(), *skinInfo);
            break;
        case Configs::SkinType::Body:
            ApplySkin(_rendererBody.Get(), *skinInfo);
            break;
        case Configs::SkinType::Legs:
            ApplySkin(_rendererLegs.Get(), *skinInfo);
            break;
    }
}

void Player::SetHelicopterSkin(const Engine::Material& material)
{
    // The model's glass and metal are vertex colours the material does not tint, so one material
    // repaints the body alone.
    if (Engine::Renderer* helicopter = _helicopterRenderer.Get())
        helicopter->SetMaterial(material);
}

} // namespace Game
