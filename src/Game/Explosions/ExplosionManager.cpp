/*
 * Carries out explosions and the chains they set off. ExplodeExplosive adds haptics, sound and
 * counters around ExplodeBomb, which gathers the colliders in reach and passes those on the same
 * floor to ExplodeCollider. That method may schedule another ExplodeExplosive through
 * ScheduleChained. An explosive is flagged destroyed before its blast or its wait, which keeps a
 * chain from coming back to it.
 */
#include "Game/Explosions/ExplosionManager.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Haptics/Haptics.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sounds.h"
#include "Game/Explosive.h"
#include "Game/GameHintCollector.h"
#include "Game/IExplosionTarget.h"
#include "Game/Layers.h"
#include "Game/PatternController.h"
#include "Game/Pool/PoolManager.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Game/RunReport.h"
#include "RemoteConfigWrapper.h"

#include <string_view>

namespace Game::Explosions
{
namespace
{
constexpr std::string_view kTargetTag = "ITargetExplosion";
constexpr std::string_view kRagdollTag = "KillableRagdoll";

/// The character a collider belongs to, when it is one the blast may kill. The tag sits on the
/// character's root with the component; its colliders are on the bones below.
Ragdoll::KillableRagdoll* TaggedRagdoll(const Engine::Collider& collider)
{
    auto* ragdoll = collider.GetComponentInParent<Ragdoll::KillableRagdoll>();
    if (!ragdoll)
        return nullptr;
    // The condition covers the whole `||`: the tag may sit on the collider's object or on the
    // ragdoll's.
    return collider.CompareTag(kRagdollTag) || ragdoll->CompareTag(kRagdollTag) ? ragdoll : nullptr;
}
} // namespace

ExplosionManager::ExplosionManager(Engine::Camera* camera, std::span<PatternController* const> patterns)
    : _camera(camera)
{
    _floorLimitsBottom.reserve(patterns.size());
    _floorLimitsTop.reserve(patterns.size());
    // Both lists grow together and null patterns are skipped in both, so one index means the same
    // floor in each. A pattern at y = 10 with ySize 4 gives the band 10 to 14.
    for (const PatternController* pattern : patterns)
    {
        if (!pattern)
            continue;
        const float y = pattern->GetTransform().Position().y;
        _floorLimitsBottom.push_back(y);
        _floorLimitsTop.push_back(y + pattern->ySize);
    }
}

ExplosionManager::~ExplosionManager()
{
    // Chain explosions call back into this manager: they go with it.
    Engine::Tweens::Kill(this);
}

// Searches from the last floor back and takes the first whose bottom lies strictly below y, so the
// patterns need to be ordered from lowest to highest. With bottoms 0 and 10, y = 12 picks the
// second floor and y = 10 the first. The top is not tested here, and a height below every floor
// yields a default band.
FloorBand ExplosionManager::GetPatternLimit(float y) const
{
    for (size_t i = _floorLimitsBottom.size(); i-- > 0;)
        if (_floorLimitsBottom[i] < y)
            return {_floorLimitsTop[i], _floorLimitsBottom[i]};
    return {};
}

void ExplosionManager::ExplodeExplosive(Explosive& explosive)
{
    // Set before the blast, which can find this explosive's own collider and would otherwise
    // schedule it again.
    explosive.SetIsDestroyed(true);
    explosive.TryBurnFloor();
    ExplodeBomb(explosive.GetCenter(), explosive.ExplosionPrefab(), explosive.ExplosionRadius(),
                explosive.ExplosionForce());
    DoHaptic(explosive.HapticPower());
    PlayExplosionSound(explosive.HapticPower());
    Analytics::LogAnalytics::TntUsed();
    RunReport::CountExplosion();
    // Comes last, after its values have been read. A chained callback still waiting for this
    // explosive sees the inactive object and does nothing.
    explosive.GetGameObject().SetActive(false);
}

void ExplosionManager::ExplodeBomb(Engine::Vector3 position, Pool::PoolItemType effect, float radius, float force)
{
    const int found = Engine::Physics::OverlapSphereNonAlloc(position, radius, _tempColliders);
    const FloorBand band = GetPatternLimit(position.y);
    for (int i = 0; i < found; ++i)
    {
        Engine::Collider* collider = _tempColliders[static_cast<size_t>(i)];
        // The centre of the bounds decides the floor, which keeps a blast from reaching through to
        // its neighbours. In the band 10 to 14 a centre at 9.5 is skipped, while 10 and 14 are
        // hit.
        const float y = collider->Bounds().center.y;
        if (y < band.bottom || y > band.top)
            continue;
        ExplodeCollider(*collider, position, radius, force);
    }
    // Nothing of a blast outlives it in the buffer.
    _tempColliders.fill(nullptr);

    Pool::PoolManager::SpawnObject(effect, position, Engine::Quaternion::Identity());
    ShakeCamera();
}

// Characters and tagged targets are handled by their own code and return early; whatever remains
// is pushed as a plain physics body.
void ExplosionManager::ExplodeCollider(Engine::Collider& collider, Engine::Vector3 position, float radius, float force)
{
    Engine::GameObject& go = collider.GetGameObject();
    const int layer = go.Layer();
    if (layer == Layers::Enemy || layer == Layers::Hostage)
    {
        Ragdoll::KillableRagdoll* ragdoll = TaggedRagdoll(collider);
        // One character has colliders on several bones, so a blast can arrive here repeatedly for
        // the same ragdoll; once it is killed the rest are ignored.
        if (!ragdoll || ragdoll->IsKilled())
            return;
        const Engine::Vector3 offset = collider.Bounds().center - position;
        // Adding 1 avoids a division by zero at the blast's centre and caps the impulse at a tenth
        // of the force. With force 500 and distance 4, k is 5 and the impulse 50 / 25 = 2.
        const float k = offset.Magnitude() + 1.0f;
        const float impulse = force * 0.1f / (k * k);
        const Engine::Vector3 direction = offset.Normalized();
        ragdoll->Explode(impulse, direction);
        GameHintCollector::ShowHint(GameHintType::Explode, position);
        RagdollExploded.Invoke(*ragdoll, impulse, direction);
        return;
    }
    if (go.CompareTag(kTargetTag))
    {
        if (auto* target = go.GetComponent<IExplosionTarget>())
            target->Explode(position, radius, PushRadius, force);
        return;
    }
    // Colliders without a rigidbody, such as fixed scenery, end here.
    Engine::Rigidbody* body = collider.AttachedRigidbody();
    if (!body)
        return;
    if (layer == Layers::Explosive)
        if (auto* other = collider.GetComponentInParent<Explosive>();
            other && !other->IsDestroyed() && other->ParticipateInSequences())
        {
            // Flagged now and not when it goes off, so a second collider or another blast during
            // the delay cannot schedule it twice.
            other->SetIsDestroyed(true);
            ScheduleChained(*other);
        }
    // A chained explosive gets here too, so it is thrown by this blast while it waits for its own.
    if (!body->IsKinematic())
        body->AddExplosionForce(force, position, PushRadius, UpwardsModifier);
}

void ExplosionManager::ScheduleChained(Explosive& explosive)
{
    // Game time, so slow motion stretches the chain. The sequence dies with the explosive (its
    // target) or with this manager (its id), so the callback never sees either gone.
    Engine::Tweens::NewSequence()
        .AppendInterval(explosive.NextExplosionDelay())
        .AppendCallback([this, target = &explosive] {
            // Switched off means it went off already (a direct hit while it waited).
            if (target->GetGameObject().ActiveSelf())
                ExplodeExplosive(*target);
        })
        .SetTarget(&explosive)
        .SetId(this);
}

void ExplosionManager::ShakeCamera()
{
    Engine::Camera* camera = _camera.Get();
    // The shake moves the camera's parent and leaves the camera's own local position alone; a
    // camera without a parent is not shaken.
    Engine::Transform* rig = camera ? camera->GetTransform().Parent() : nullptr;
    if (!rig)
        return;
    Engine::Tweens::NewSequence()
        .Append(Engine::Tweens::ShakePosition(*rig, ShakeSeconds, ShakeStrength, ShakeVibrato, ShakeRandomness, true))
        .Append(Engine::Tweens::LocalMove(*rig, _baseCameraPosition, ShakeReturnSeconds))
        .SetTarget(rig);
}

// Each step up in power adds 0.1 to the intensity and 0.04 to the duration. An unknown power plays
// nothing.
void ExplosionManager::DoHaptic(ExplosionHapticPower power)
{
    if (!RemoteConfigWrapper::ExplosionsHapticEnabled())
        return;
    float intensity = 0.0f;
    float duration = 0.0f;
    switch (power)
    {
        case ExplosionHapticPower::Low:
            intensity = 0.4f;
            duration = 0.14f;
            break;
        case ExplosionHapticPower::Medium:
            intensity = 0.5f;
            duration = 0.18f;
            break;
        case ExplosionHapticPower::High:
            intensity = 0.6f;
            duration = 0.22f;
            break;
        default:
            Engine::Log::Error("Unsupported explosion haptic power type");
            return;
    }
    Engine::Haptics::PlayContinuous(intensity, 0.0f, duration);
}

// Independent of the remote haptics switch, so the sound plays even with haptics off. An unknown
// power stays silent.
void ExplosionManager::PlayExplosionSound(ExplosionHapticPower power)
{
    switch (power)
    {
        case ExplosionHapticPower::Low:
            Audio::AudioManager::Play(Audio::Sounds::ExplosionSmall);
            break;
        case ExplosionHapticPower::Medium:
            Audio::AudioManager::Play(Audio::Sounds::ExplosionMedium);
            break;
        case ExplosionHapticPower::High:
            Audio::AudioManager::Play(Audio::Sounds::ExplosionGreat);
            break;
        default:
            break;
    }
}

} // namespace Game::Explosions
