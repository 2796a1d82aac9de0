/*
 * Takes over the main camera while an enemy bullet flies at the player, then hands it back.
 * TryStart filters the offered bullets; Begin saves the camera, asks for slow motion and raises
 * the playing flag; LateUpdate places the camera each frame until End undoes all three. CameraPose
 * and SlowMotionRequest remember what was borrowed. The flag and the time of the last end are
 * static, so they would outlive the scene if OnDestroy did not reset them.
 */
#include "Game/Camera/KillCameraAnimator.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Ease.h"
#include "Game/Camera/KillEnemyCameraAnimator.h"
#include "Generic/TimeController.h"
#include "SceneLinks.h"

namespace Game::Camera
{

SPIRE_COMPONENT(KillCameraAnimator, _followBack, _followUp, _followRealSeconds, _minTimeScale, _shieldTimeScale,
                _shieldAfterSeconds, _blendSeconds, _fieldOfView)

Engine::Camera* KillCameraTarget()
{
    if (Engine::Camera* camera = SceneLinks::MainCamera.Get())
        return camera;
    return Engine::Camera::Main();
}

CameraPose CameraPose::Capture(Engine::Camera& camera)
{
    CameraPose pose;
    Engine::Transform& transform = camera.GetTransform();
    pose.camera = &camera;
    // The pose is saved relative to the parent, so the camera returns to its place on the rig even
    // if the rig moved meanwhile.
    pose.parent = transform.Parent();
    pose.localPosition = transform.LocalPosition();
    pose.localRotation = transform.LocalRotation();
    pose.fieldOfView = camera.FieldOfView();
    return pose;
}

void CameraPose::Restore() const
{
    Engine::Camera* cam = camera.Get();
    if (!cam)
        return;
    Engine::Transform& transform = cam->GetTransform();
    // The parent goes first, because the local pose set next is measured from it.
    if (transform.Parent() != parent.Get())
        transform.SetParent(parent.Get(), false);
    transform.SetLocalPositionAndRotation(localPosition, localRotation);
    cam->SetFieldOfView(fieldOfView);
}

void SlowMotionRequest::Set(float timeScale)
{
    Generic::TimeController* current = Generic::TimeController::Current();
    // The token must still be known to the current controller; then the one request is changed in
    // place instead of adding a second.
    if (_token != 0 && _controller == current && current && current->FindRequest(_token))
    {
        current->UpdateRequest(_token, timeScale);
        return;
    }
    // A controller that dropped the request (a win or the player's death clears them all) has
    // the last word; the kill camera does not bring its slow motion back.
    if (_token != 0)
        return;
    if (!current)
        return;
    _controller = current;
    _token = current->AddRequest(timeScale, Generic::TimeController::Priority::KillCamera);
}

void SlowMotionRequest::Release()
{
    // The stored pointer is compared with the current controller before it is used, because its
    // controller may have gone with its scene.
    if (_token != 0 && _controller && _controller == Generic::TimeController::Current())
        _controller->RemoveRequest(_token);
    _controller = nullptr;
    // Only a token of 0 lets the next Set make a new request.
    _token = 0;
}

bool KillCameraAnimator::EndedWithin(float seconds)
{
    // Negative means that no kill camera has ended in this scene yet.
    if (_lastEndRealTime < 0.0f)
        return false;
    const float since = Engine::Time::RealTime() - _lastEndRealTime;
    // A clock that went back (a fresh run in the same process) means the end was in another run.
    return since >= 0.0f && since < seconds;
}

void KillCameraAnimator::NoteKillCameraEnded()
{
    _lastEndRealTime = Engine::Time::RealTime();
}

KillCameraAnimator* KillCameraAnimator::Find()
{
    return _instance.Get();
}

KillCameraAnimator& KillCameraAnimator::Instance()
{
    if (KillCameraAnimator* existing = _instance.Get())
        return *existing;
    Engine::GameObject& holder = Engine::GameObject::Create("KillCameraAnimator");
    KillCameraAnimator& animator = holder.AddComponent<KillCameraAnimator>();
    _instance = &animator;
    return animator;
}

void KillCameraAnimator::TryStart(Engine::Transform& bullet, Engine::Vector3 bulletDirection, float distance,
                                  float bulletTime, bool isShield)
{
    if (IsAnimation() || KillEnemyCameraAnimator::IsAnimation())
        return;
    // A bullet that cannot reach the player before it expires is never seen arriving.
    if (!(bulletTime > 0.0f) || bulletTime >= kBulletLifeTime || !(distance > 0.0f))
        return;
    // The refusals come before Instance(), so a refused bullet does not create the animator.
    if (EndedWithin(kCooldownSeconds) || !KillCameraTarget())
        return;
    KillCameraAnimator& animator = Instance();
    if (animator._playerDown)
        return;
    animator.Begin(bullet, bulletDirection, distance, bulletTime, isShield);
}

void KillCameraAnimator::Stop()
{
    KillEnemyCameraAnimator::Stop();
    // Creates the animator if there is none, so that _playerDown is remembered even when no kill
    // camera has played yet.
    KillCameraAnimator& animator = Instance();
    animator._playerDown = true;
    if (animator._playing)
        animator.End();
}

bool KillCameraAnimator::Begin(Engine::Transform& bullet, Engine::Vector3 direction, float distance, float bulletTime,
                               bool isShield)
{
    Engine::Camera* camera = KillCameraTarget();
    if (!camera || direction.SqrMagnitude() <= 0.0f)
        return false;
    // Must come before the field of view and pose change below, or End would restore the kill
    // camera's own view.
    _saved = CameraPose::Capture(*camera);
    _bullet = &bullet;
    _direction = direction.Normalized();
    _start = bullet.Position();
    _lastBullet = _start;
    _distance = distance;
    _target = _start + _direction * distance;
    _bulletTime = bulletTime;
    _isShield = isShield;
    _gameElapsed = 0.0f;
    _realElapsed = 0.0f;
    const Engine::Transform& cameraTransform = camera->GetTransform();
    _fromPosition = cameraTransform.Position();
    _fromRotation = cameraTransform.Rotation();

    // The whole flight (and the bounce off a shield) fits a short real-time budget.
    const float gameSeconds = bulletTime + (isShield ? _shieldAfterSeconds : 0.0f);
    const float budget = _followRealSeconds + (isShield ? 0.3f : 0.0f);
    const float floor = isShield ? _shieldTimeScale : _minTimeScale;
    // With the default settings, an unshielded flight of 0.39 game seconds gives 0.39 / 1.3 = 0.3,
    // so it lasts 1.3 real seconds at that scale. A flight of 0.13 gives 0.1 and is raised to the
    // floor of 0.15, so it ends sooner.
    _slowMotion.Set(Engine::Mathf::Clamp(gameSeconds / budget, floor, 1.0f));

    camera->SetFieldOfView(_fieldOfView);
    _playing = true;
    SetIsAnimation(true);
    // Blend 0 keeps the camera's current world pose; LateUpdate makes the swing.
    Place(camera->GetTransform(), 0.0f);
    return true;
}

// Also runs when the camera is gone: Restore then does nothing, but the slow motion and the flag
// are still released.
void KillCameraAnimator::End()
{
    _saved.Restore();
    _slowMotion.Release();
    _bullet.Reset();
    _playing = false;
    SetIsAnimation(false);
    NoteKillCameraEnded();
}

void KillCameraAnimator::Place(Engine::Transform& cameraTransform, float blend)
{
    const Engine::Vector3 up = Engine::Vector3::Up();
    // A bullet flying straight up or down leaves no sideways axis, so world right is used.
    Engine::Vector3 side = Engine::Vector3::Cross(up, _direction);
    side = side.SqrMagnitude() > 1e-6f ? side.Normalized() : Engine::Vector3::Right();
    Engine::Vector3 position;
    Engine::Vector3 lookAt;
    if (_isShield)
    {
        // From beside the player: the bullet comes in, meets the shield and turns away.
        position = _target - _direction * 3.2f + side * 2.4f + up * 0.7f;
        lookAt = _target - _direction * 1.0f;
    }
    else
    {
        // Behind the bullet, riding it in; it stops short of the player so the camera never ends
        // up inside the helicopter.
        const float along = Engine::Mathf::Clamp(Engine::Vector3::Dot(_lastBullet - _start, _direction), 0.0f,
                                                 _distance - _followBack - 0.6f);
        position = _start + _direction * along - _direction * _followBack + up * _followUp + side * 0.2f;
        lookAt = _target;
    }
    Engine::Vector3 forward = lookAt - position;
    if (forward.SqrMagnitude() <= 1e-6f)
        forward = _direction;
    const Engine::Quaternion rotation = Engine::Quaternion::LookRotation(forward.Normalized());
    // OutCubic moves fast at first: half the blend time already gives t = 0.875.
    const float t = Engine::EaseValue(Engine::Ease::OutCubic, blend);
    cameraTransform.SetPositionAndRotation(Engine::Vector3::Lerp(_fromPosition, position, t),
                                           Engine::Quaternion::Slerp(_fromRotation, rotation, t));
}

void KillCameraAnimator::LateUpdate()
{
    if (!_playing)
        return;
    Engine::Camera* camera = _saved.camera.Get();
    if (!camera)
    {
        End();
        return;
    }
    // Two clocks run: arrival is in game seconds like _bulletTime, while the blend and the cut-off
    // are in real seconds that slow motion does not stretch.
    _gameElapsed += Engine::Time::DeltaTime();
    _realElapsed += Engine::Time::UnscaledDeltaTime();

    Engine::Transform* bullet = _bullet.Get();
    const bool flying = bullet && bullet->GetGameObject().ActiveInHierarchy();
    if (flying)
        _lastBullet = bullet->Position();
    // For a bulletTime of 0.4 the view lasts until 0.7 game seconds, or 0.75 with a shield at the
    // default setting.
    const float arrival = _bulletTime + (_isShield ? _shieldAfterSeconds : 0.3f);
    // Back in the pool before its time: it met a wall (or the player, who then stops us first).
    const bool gone = !flying && !_isShield;
    // The real-time limit ends the view even if game time stands still and the arrival is never
    // reached.
    if (gone || _gameElapsed >= arrival || _realElapsed > 4.0f)
    {
        End();
        return;
    }
    const float blend = _blendSeconds > 0.0f ? Engine::Mathf::Clamp01(_realElapsed / _blendSeconds) : 1.0f;
    Place(camera->GetTransform(), blend);
}

// Does not use End, which would record an end time that the next scene would then count as its own
// cooldown.
void KillCameraAnimator::OnDestroy()
{
    if (_playing)
    {
        _saved.Restore();
        _slowMotion.Release();
        _playing = false;
    }
    SetIsAnimation(false);
    ForgetLastEnd();
}

} // namespace Game::Camera
