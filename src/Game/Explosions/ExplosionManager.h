#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/Pool/PoolItemType.h"

#include <array>
#include <span>
#include <vector>

namespace Engine
{
class Camera;
class Collider;
} // namespace Engine

namespace Game
{
namespace Configs
{
class BombInfo;
}
class Explosive;
class PatternController;
enum class ExplosionHapticPower;
namespace Ragdoll
{
class KillableRagdoll;
}
} // namespace Game

namespace Game::Explosions
{

/// The heights a blast acts between: the floor (chunk) it happens in.
struct FloorBand
{
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Sets off explosives for one fight: each blast kills and throws the characters of its floor in
/// range, hands explosion targets their blast, pushes loose bodies and sets off the explosives it
/// reaches a moment later, so barrels chain. It also spawns the effects, shakes the camera rig
/// and plays the sound and the haptic pulse. Made by the game controller with the main camera and
/// the level's chunk list; chain explosions still waiting when it goes are dropped with it.
class ExplosionManager
{
  public:
    /// Colliders one blast considers; the rest in range are ignored.
    static constexpr int MaxColliders = 500;
    /// Every blast reaches this far for the physics push (the overlap decides who is pushed).
    static constexpr float PushRadius = 1000000.0f;
    static constexpr float UpwardsModifier = 0.9f;
    static constexpr float ShakeSeconds = 0.9f;
    static constexpr float ShakeStrength = 0.1f;
    static constexpr int ShakeVibrato = 10;
    static constexpr float ShakeRandomness = 90.0f;
    static constexpr float ShakeReturnSeconds = 0.2f;

    /// `camera` may be null (no shake); its parent is the rig that shakes. Null chunks are skipped.
    ExplosionManager(Engine::Camera* camera, std::span<PatternController* const> patterns);
    ~ExplosionManager();
    ExplosionManager(const ExplosionManager&) = delete;
    ExplosionManager& operator=(const ExplosionManager&) = delete;

    /// Sets the explosive off now: fire on the floor, the blast, haptics and sound, then the
    /// explosive's object is switched off.
    void ExplodeExplosive(Explosive& explosive);

    /// Sets a thrown bomb off at `position`: the blast with the bomb skin's radius and force, its
    /// explosion effect (removed after the skin's effect time), the camera shake, and a medium
    /// haptic pulse and sound. Without a skin (no bomb catalogue) the Fallback values and the
    /// pooled barrel explosion.
    void ExplodeThrownBomb(Engine::Vector3 position, const Configs::BombInfo* bomb);

    static constexpr float FallbackBombRadius = 3.5f;
    static constexpr float FallbackBombForce = 900.0f;

    /// The floor band of a height: the highest chunk whose bottom is below `y` (chunks in list
    /// order, the last one first); (0, 0) below every chunk.
    FloorBand GetPatternLimit(float y) const;

    /// A character thrown by a blast, with the impulse and direction it was given (after the
    /// ragdoll's Explode ran).
    Engine::Event<Ragdoll::KillableRagdoll&, float, Engine::Vector3> RagdollExploded;

  private:
    void ExplodeBomb(Engine::Vector3 position, Pool::PoolItemType effect, float radius, float force);
    /// What a blast does to what is in range, without its effect or the shake.
    void Blast(Engine::Vector3 position, float radius, float force);
    void ExplodeCollider(Engine::Collider& collider, Engine::Vector3 position, float radius, float force);
    void ScheduleChained(Explosive& explosive);
    void ShakeCamera();
    static void DoHaptic(ExplosionHapticPower power);
    static void PlayExplosionSound(ExplosionHapticPower power);

    Engine::Ref<Engine::Camera> _camera;
    std::array<Engine::Collider*, MaxColliders> _tempColliders{};
    Engine::Vector3 _baseCameraPosition{};
    std::vector<float> _floorLimitsBottom;
    std::vector<float> _floorLimitsTop;
};

} // namespace Game::Explosions
