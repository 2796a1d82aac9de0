#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{
class Camera;
class Transform;
} // namespace Engine

namespace Generic
{
class TimeController;
}

namespace Game::Camera
{

/// The camera a kill camera takes over: SceneLinks::MainCamera, else the scene's main camera.
Engine::Camera* KillCameraTarget();

/// What a kill camera borrows and gives back exactly: the camera's parent, local pose and field of
/// view.
struct CameraPose
{
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::Transform> parent;
    Engine::Vector3 localPosition{};
    Engine::Quaternion localRotation{};
    float fieldOfView = 60.0f;

    static CameraPose Capture(Engine::Camera& camera);
    /// Puts the camera back; nothing when it is gone.
    void Restore() const;
};

/// A kill camera's slow motion: one request at KillCamera priority with the controller that was
/// current when it was made, removed by its token. A controller that dropped it (Clear) or went
/// away with its scene is left alone.
class SlowMotionRequest
{
  public:
    void Set(float timeScale);
    void Release();
    bool Active() const { return _token != 0; }

  private:
    Generic::TimeController* _controller = nullptr;
    int _token = 0;
};

/// The camera that follows an enemy's bullet to the player: from behind the bullet when it will
/// hit, from the side of the shield when the shield turns it away. Taps are ignored while it
/// plays. One per scene, made on first use; it goes with the scene, and so does its state.
///
/// When it plays: never while another kill camera plays, never for a bullet that cannot reach the
/// player within its life, at most once per kCooldownSeconds of real time (counted from the end of
/// the previous kill camera), and not again after the player died (until the scene reloads).
class KillCameraAnimator final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(KillCameraAnimator)

  public:
    /// Real seconds after a kill camera ends before this one plays again.
    static constexpr float kCooldownSeconds = 4.0f;
    /// An enemy bullet's life in game seconds; a longer flight expires unseen.
    static constexpr float kBulletLifeTime = 1.0f;

    static bool IsAnimation() { return _isAnimation; }
    /// Set by the animation when it starts and cleared when it ends (and on a scene reload).
    static void SetIsAnimation(bool playing) { _isAnimation = playing; }
    /// Offered every enemy bullet as it is fired: its transform, flight direction, distance to the
    /// player, flight time (game seconds) and whether a shield blocks it.
    static void TryStart(Engine::Transform& bullet, Engine::Vector3 bulletDirection, float distance, float bulletTime,
                         bool isShield);
    /// The player died: stop following at once and restore the camera (the enemy kill camera too).
    static void Stop();

    /// The scene's animator, or null before first use.
    static KillCameraAnimator* Find();
    /// Whether either kill camera ended less than `seconds` of real time ago (this scene).
    static bool EndedWithin(float seconds);
    /// Called by both kill cameras as they end, so that they never chain.
    static void NoteKillCameraEnded();
    /// Forgets when the last one ended; the scene that saw it is going.
    static void ForgetLastEnd() { _lastEndRealTime = kNever; }

    bool Playing() const { return _playing; }
    bool ShieldVariant() const { return _isShield; }

    void LateUpdate() override;
    void OnDestroy() override;

  private:
    static KillCameraAnimator& Instance();
    bool Begin(Engine::Transform& bullet, Engine::Vector3 direction, float distance, float bulletTime, bool isShield);
    void End();
    void Place(Engine::Transform& cameraTransform, float blend);

    /// Follow distance behind the bullet, world units.
    float _followBack = 2.2f;
    float _followUp = 0.45f;
    /// Real seconds a whole flight is stretched to at most.
    float _followRealSeconds = 1.3f;
    float _minTimeScale = 0.15f;
    float _shieldTimeScale = 0.25f;
    /// Game seconds the shield view stays after the bullet's arrival.
    float _shieldAfterSeconds = 0.35f;
    /// Real seconds the camera takes to swing from its place onto the bullet.
    float _blendSeconds = 0.12f;
    float _fieldOfView = 52.0f;

    bool _playing = false;
    bool _isShield = false;
    bool _playerDown = false;
    CameraPose _saved;
    SlowMotionRequest _slowMotion;
    Engine::Ref<Engine::Transform> _bullet;
    Engine::Vector3 _start{};
    Engine::Vector3 _direction{};
    Engine::Vector3 _target{};
    Engine::Vector3 _lastBullet{};
    Engine::Vector3 _fromPosition{};
    Engine::Quaternion _fromRotation{};
    float _distance = 0.0f;
    float _bulletTime = 0.0f;
    float _gameElapsed = 0.0f;
    float _realElapsed = 0.0f;

    static inline bool _isAnimation = false;
    static constexpr float kNever = -1.0f;
    static inline float _lastEndRealTime = kNever;
    static inline Engine::Ref<KillCameraAnimator> _instance;
};

} // namespace Game::Camera
