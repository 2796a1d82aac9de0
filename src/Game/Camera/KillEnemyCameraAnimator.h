#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/RaycastHit.h"
#include "Game/Camera/KillCameraAnimator.h"

#include <array>
#include <vector>

namespace Game
{
class Enemy;
class PatternController;
} // namespace Game

namespace Game::Bullets
{
class BulletController;
}

namespace Game::Camera
{

/// The camera that follows the player's bullet to the enemy it will kill, for the kills that end
/// a chunk. Taps are ignored while it plays. One per scene, made on first use.
///
/// When it plays: the bullet's path (a ray along its unspread direction, up to the first hard
/// geometry within its range) must pass through every living enemy of the chunk and end in the
/// head of the farthest of them, so the shot finishes the chunk with a head shot. Never while
/// another kill camera plays, at most once per chunk, and never within kCooldownSeconds of real
/// time after the previous kill camera ended. A kill camera never costs a fast player a shot:
/// when it plays there is nothing left to shoot in the chunk.
class KillEnemyCameraAnimator final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(KillEnemyCameraAnimator)

  public:
    static constexpr float kCooldownSeconds = 4.0f;
    /// A player bullet lives a second; the prediction looks no farther than that.
    static constexpr float kBulletLifeTime = 1.0f;
    /// Characters a bullet's path is checked against.
    static constexpr int kMaxPathHits = 16;

    static bool IsAnimation() { return _isAnimation; }
    /// Set by the animation when it starts and cleared when it ends (and on a scene reload).
    static void SetIsAnimation(bool playing) { _isAnimation = playing; }
    /// Offered every player bullet as it is fired (at the muzzle, before it flies), with its
    /// unspread direction and speed (units per second).
    static void TryStart(Bullets::BulletController& bullet, Engine::Vector3 direction, float speed);
    /// Stops at once and restores the camera.
    static void Stop();

    /// The scene's animator, or null before first use.
    static KillEnemyCameraAnimator* Find();

    /// What a shot along a path will do, as far as the camera cares.
    struct Prediction
    {
        /// The shot kills every living enemy of its chunk, the last one by a head shot.
        bool finishesChunk = false;
        /// The farthest enemy it kills, and where the path meets its head.
        Enemy* lastEnemy = nullptr;
        PatternController* chunk = nullptr;
        Engine::Vector3 headPoint{};
        float distance = 0.0f;
    };
    /// Casts the path from `origin` along `direction` (unit) up to `range` world units.
    Prediction Predict(Engine::Vector3 origin, Engine::Vector3 direction, float range);

    bool Playing() const { return _playing; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    static KillEnemyCameraAnimator& Instance();
    bool Begin(Bullets::BulletController& bullet, Engine::Vector3 direction, float speed);
    void End();
    /// Living, active enemies of the chunk (or, outside chunks, of the scene).
    int CountLivingEnemies(PatternController* chunk);

    float _followBack = 1.6f;
    float _followUp = 0.32f;
    float _followSide = 0.08f;
    /// The camera stops this far before the head and watches the hit.
    float _stopShort = 1.4f;
    /// Real seconds the flight is stretched to at most.
    float _followRealSeconds = 0.9f;
    float _minTimeScale = 0.12f;
    /// Real seconds the camera watches the enemy fall, and the time scale meanwhile.
    float _holdSeconds = 0.8f;
    float _holdTimeScale = 0.15f;
    float _blendSeconds = 0.12f;
    float _fieldOfView = 50.0f;

    bool _playing = false;
    bool _holding = false;
    CameraPose _saved;
    SlowMotionRequest _slowMotion;
    Engine::Ref<Bullets::BulletController> _bullet;
    Engine::Ref<PatternController> _lastChunk;
    Engine::Vector3 _start{};
    Engine::Vector3 _direction{};
    Engine::Vector3 _headPoint{};
    Engine::Vector3 _fromPosition{};
    Engine::Quaternion _fromRotation{};
    Engine::Vector3 _holdPosition{};
    float _distance = 0.0f;
    float _realElapsed = 0.0f;
    float _holdElapsed = 0.0f;
    std::array<Engine::RaycastHit, kMaxPathHits> _hits{};
    std::array<Enemy*, kMaxPathHits> _pathEnemies{};
    std::vector<Enemy*> _chunkEnemies;
    std::vector<Engine::GameObject*> _roots;

    static inline bool _isAnimation = false;
    static inline Engine::Ref<KillEnemyCameraAnimator> _instance;
};

} // namespace Game::Camera
