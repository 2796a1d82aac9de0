/*
 * Follows a player's bullet when it is predicted to finish off a chunk's living enemies with a
 * head shot on the last one. TryStart makes the quick refusals, then Begin runs Predict along the
 * flight line and takes the camera only if the prediction holds. LateUpdate works in two phases:
 * it rides behind the bullet, then holds still near the target in a second slow motion, until End
 * gives everything back. The pose capture, the camera choice and the cooldown clock are shared
 * with KillCameraAnimator, so the two never play together or back to back.
 */
#include "Game/Camera/KillEnemyCameraAnimator.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Ease.h"
#include "Game/Bullets/BulletController.h"
#include "Game/Enemy.h"
#include "Game/Layers.h"
#include "Game/PatternController.h"

#include <algorithm>

namespace Game::Camera
{

SPIRE_COMPONENT(KillEnemyCameraAnimator, _followBack, _followUp, _followSide, _stopShort, _followRealSeconds,
                _minTimeScale, _holdSeconds, _holdTimeScale, _blendSeconds, _fieldOfView)

namespace
{
// Enough for every enemy of a crowded chunk without growing during a fight.
constexpr size_t kReservedEnemies = 64;
} // namespace

KillEnemyCameraAnimator* KillEnemyCameraAnimator::Find()
{
    return _instance.Get();
}

KillEnemyCameraAnimator& KillEnemyCameraAnimator::Instance()
{
    if (KillEnemyCameraAnimator* existing = _instance.Get())
        return *existing;
    Engine::GameObject& holder = Engine::GameObject::Create("KillEnemyCameraAnimator");
    KillEnemyCameraAnimator& animator = holder.AddComponent<KillEnemyCameraAnimator>();
    _instance = &animator;
    return animator;
}

void KillEnemyCameraAnimator::Awake()
{
    _chunkEnemies.reserve(kReservedEnemies);
    _roots.reserve(kReservedEnemies);
}

void KillEnemyCameraAnimator::TryStart(Bullets::BulletController& bullet, Engine::Vector3 direction, float speed)
{
    if (IsAnimation() || KillCameraAnimator::IsAnimation())
        return;
    if (!(speed > 0.0f) || direction.SqrMagnitude() <= 0.0f || Bullets::BulletController::CharacterHitsPaused())
        return;
    if (KillCameraAnimator::EndedWithin(kCooldownSeconds) || !KillCameraTarget())
        return;
    if (const KillCameraAnimator* fatal = KillCameraAnimator::Find(); fatal && fatal->Playing())
        return;
    // Begin may still refuse, so reaching this line does not mean that the camera plays.
    Instance().Begin(bullet, direction, speed);
}

void KillEnemyCameraAnimator::Stop()
{
    // Reads _instance directly, so stopping does not create an animator just to find it idle.
    if (KillEnemyCameraAnimator* animator = _instance.Get(); animator && animator->_playing)
        animator->End();
}

// Casts twice: hard geometry first to shorten the range, then characters within it. The loop
// relies on the hits coming nearest first, since the last new enemy is taken as the end of the
// path.
KillEnemyCameraAnimator::Prediction KillEnemyCameraAnimator::Predict(Engine::Vector3 origin, Engine::Vector3 direction,
                                                                     float range)
{
    Prediction result;
    // The bullet stops at the first hard geometry; characters before it are all hit.
    Engine::RaycastHit wall;
    if (Engine::Physics::Raycast(origin, direction, wall, range, LayerMaskCustom::HardAll,
                                 Engine::QueryTriggerInteraction::Ignore))
        range = wall.distance;
    // Living characters are animated, and their colliders are triggers.
    const int count =
        Engine::Physics::RaycastNonAlloc(Engine::Ray(origin, direction), _hits, range, LayerMaskCustom::Character,
                                         Engine::QueryTriggerInteraction::Collide);
    int enemies = 0;
    bool lastIsHead = false;
    for (int i = 0; i < count; ++i)
    {
        const Engine::RaycastHit& hit = _hits[static_cast<size_t>(i)];
        if (!hit.collider)
            continue;
        // One character can own several colliders, so hits are traced to the ragdoll above them;
        // dead ones do not count.
        auto* ragdoll = hit.collider->GetComponentInParent<Ragdoll::KillableRagdoll>();
        if (!ragdoll || !ragdoll->IsAlive())
            continue;
        auto* enemy = dynamic_cast<Enemy*>(ragdoll);
        if (!enemy)
            return {}; // a hostage in the way: that shot is nothing to celebrate
        // Only the slots filled during this call are searched; those beyond may hold pointers from
        // an earlier prediction.
        const auto seen = _pathEnemies.begin() + enemies;
        if (std::find(_pathEnemies.begin(), seen, enemy) != seen)
            continue; // the first collider met decides: a dead character reports no head shot
        _pathEnemies[static_cast<size_t>(enemies++)] = enemy;
        // Overwritten by each new enemy, so after the loop these fields describe the last one on
        // the path.
        result.lastEnemy = enemy;
        result.distance = hit.distance;
        result.headPoint = hit.point;
        lastIsHead = hit.collider == enemy->HeadCollider();
    }
    if (!result.lastEnemy || !lastIsHead)
        return result;
    // May be null. Enemies outside any chunk then form a group of their own, counted across the
    // whole scene.
    result.chunk = result.lastEnemy->GetComponentInParent<PatternController>();
    int inChunk = 0;
    for (int i = 0; i < enemies; ++i)
        if (_pathEnemies[static_cast<size_t>(i)]->GetComponentInParent<PatternController>() == result.chunk)
            ++inChunk;
    // With three living enemies in the chunk, a path through two gives 2 against 3 and no kill
    // camera; a path through all three does. Enemies of other chunks on the path are left out of
    // the count.
    result.finishesChunk = inChunk == CountLivingEnemies(result.chunk);
    return result;
}

int KillEnemyCameraAnimator::CountLivingEnemies(PatternController* chunk)
{
    _chunkEnemies.clear();
    if (chunk)
        chunk->GetGameObject().GetComponentsInChildren(_chunkEnemies, false);
    else
    {
        _roots.clear();
        Engine::SceneManager::ActiveScene().GetRootGameObjects(_roots);
        for (Engine::GameObject* root : _roots)
            root->GetComponentsInChildren(_chunkEnemies, false);
    }
    int living = 0;
    // The chunk is checked again for each enemy: one under a nested PatternController belongs to
    // that one, and with a null chunk only enemies without any controller match.
    for (const Enemy* enemy : _chunkEnemies)
        if (enemy->IsAlive() && enemy->GetComponentInParent<PatternController>() == chunk)
            ++living;
    return living;
}

bool KillEnemyCameraAnimator::Begin(Bullets::BulletController& bullet, Engine::Vector3 direction, float speed)
{
    const Engine::Vector3 unit = direction.Normalized();
    const Engine::Vector3 origin = bullet.GetTransform().Position();
    // The range is how far the bullet can fly in its lifetime, so enemies beyond it are not
    // counted.
    const Prediction prediction = Predict(origin, unit, speed * kBulletLifeTime);
    // Nothing is changed until all the refusals are past, so returning false leaves nothing to
    // undo.
    if (!prediction.finishesChunk)
        return false;
    // Once per chunk: the second time it would only be in the way.
    if (prediction.chunk && _lastChunk.Get() == prediction.chunk)
        return false;
    Engine::Camera* camera = KillCameraTarget();
    if (!camera)
        return false;

    _saved = CameraPose::Capture(*camera);
    _bullet = &bullet;
    // Recorded only when the camera really starts, so a refused shot does not use up the chunk's
    // one showing.
    _lastChunk = prediction.chunk;
    _start = origin;
    _direction = unit;
    _headPoint = prediction.headPoint;
    _distance = prediction.distance;
    _realElapsed = 0.0f;
    _holdElapsed = 0.0f;
    _holding = false;
    const Engine::Transform& cameraTransform = camera->GetTransform();
    _fromPosition = cameraTransform.Position();
    _fromRotation = cameraTransform.Rotation();

    // Game seconds until the bullet reaches the stopping point. For example, 12 units with a
    // _stopShort of 2 at speed 50 take 0.2 seconds; with _followRealSeconds at 1 that asks for a
    // time scale of 0.2, unless _minTimeScale is higher.
    const float flight = std::max(0.0f, _distance - _stopShort) / speed;
    _slowMotion.Set(Engine::Mathf::Clamp(flight / _followRealSeconds, _minTimeScale, 1.0f));
    camera->SetFieldOfView(_fieldOfView);
    _playing = true;
    SetIsAnimation(true);
    return true;
}

void KillEnemyCameraAnimator::End()
{
    _saved.Restore();
    _slowMotion.Release();
    _bullet.Reset();
    _playing = false;
    _holding = false;
    SetIsAnimation(false);
    // Starts the cooldown that both kill cameras check.
    KillCameraAnimator::NoteKillCameraEnded();
}

void KillEnemyCameraAnimator::LateUpdate()
{
    if (!_playing)
        return;
    Engine::Camera* camera = _saved.camera.Get();
    if (!camera)
    {
        End();
        return;
    }
    // Unscaled time, because the blend, the hold and the time limit must not stretch with the slow
    // motion requested here.
    const float dt = Engine::Time::UnscaledDeltaTime();
    _realElapsed += dt;

    const Engine::Vector3 up = Engine::Vector3::Up();
    Engine::Vector3 side = Engine::Vector3::Cross(up, _direction);
    side = side.SqrMagnitude() > 1e-6f ? side.Normalized() : Engine::Vector3::Right();
    // How far along the path the ride ends; 0 when the target is nearer than _stopShort.
    const float stop = std::max(0.0f, _distance - _stopShort);

    Engine::Vector3 position;
    if (!_holding)
    {
        const Bullets::BulletController* bullet = _bullet.Get();
        // A bullet that is dead or back in the pool no longer has a useful position, so the ride
        // ends and the hold begins.
        const bool flying = bullet && bullet->GetGameObject().ActiveInHierarchy() && !bullet->Dead();
        float along = stop;
        if (flying)
            along = Engine::Vector3::Dot(bullet->GetTransform().Position() - _start, _direction);
        if (!flying || along >= stop || _realElapsed > 3.0f)
        {
            // At the target: hold still and watch the hit in deep slow motion.
            _holding = true;
            // Built from the stopping point, not from the bullet, so a bullet that overshoots
            // within one frame cannot carry the camera closer to the target.
            _holdPosition = _start + _direction * stop - _direction * _followBack + up * _followUp + side * _followSide;
            // Changes the request made in Begin; if the controller has dropped it, this does not
            // bring it back.
            _slowMotion.Set(_holdTimeScale);
        }
        else
            position = _start + _direction * std::max(0.0f, along) - _direction * _followBack + up * _followUp +
                       side * _followSide;
    }
    // A separate test, not an else, because the frame that starts the hold also needs its position
    // from here.
    if (_holding)
    {
        _holdElapsed += dt;
        if (_holdElapsed >= _holdSeconds)
        {
            End();
            return;
        }
        position = _holdPosition;
    }

    Engine::Vector3 forward = _headPoint - position;
    // Looking along a zero vector has no direction, so the flight direction is used.
    if (forward.SqrMagnitude() <= 1e-6f)
        forward = _direction;
    const Engine::Quaternion rotation = Engine::Quaternion::LookRotation(forward.Normalized());
    const float blend = _blendSeconds > 0.0f ? Engine::Mathf::Clamp01(_realElapsed / _blendSeconds) : 1.0f;
    const float t = Engine::EaseValue(Engine::Ease::OutCubic, blend);
    // Blends from the world pose saved in Begin, not from the last frame's, so the easing follows
    // its curve exactly and ends on the wanted pose.
    camera->GetTransform().SetPositionAndRotation(Engine::Vector3::Lerp(_fromPosition, position, t),
                                                  Engine::Quaternion::Slerp(_fromRotation, rotation, t));
}

// Gives back the camera and time scale without End, then clears the end time, so that the next
// scene does not start in a cooldown.
void KillEnemyCameraAnimator::OnDestroy()
{
    if (_playing)
    {
        _saved.Restore();
        _slowMotion.Release();
        _playing = false;
    }
    SetIsAnimation(false);
    KillCameraAnimator::ForgetLastEnd();
}

} // namespace Game::Camera
