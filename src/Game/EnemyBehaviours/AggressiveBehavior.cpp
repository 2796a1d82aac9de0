/*
 * Drives an enemy that has noticed the camera. Enter starts a tweened turn to the rig, and its
 * completion runs OnTurnFinished, which shows the mark, aims and lets Update begin its work. From
 * then on Update follows the rig and watches the chunk progress for the moment to shoot.
 */
#include "Game/EnemyBehaviours/AggressiveBehavior.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Tween/Tweens.h"
#include "Game/CurveProgress.h"
#include "Game/Enemy.h"
#include "SceneLinks.h"

namespace Game::EnemyBehaviors
{
namespace
{
/// The horizontal direction from `from` to the camera rig, or zero without a rig (or right above).
Engine::Vector3 FlatToRig(Engine::Vector3 from)
{
    const Engine::Transform* rig = SceneLinks::MainCameraHolder.Get();
    if (!rig)
        return {};
    Engine::Vector3 d = rig->Position() - from;
    d.y = 0.0f;
    return d.SqrMagnitude() > 1e-8f ? d.Normalized() : Engine::Vector3{};
}
} // namespace

void AggressiveBehavior::Enter()
{
    _rotationFinished = false;
    _shotMade = false;
    // The callback compares its own copy with the counter, which Exit bumps too, so a turn that
    // completes after the state was left is ignored.
    const int visit = ++_visit;
    Engine::Transform& transform = _enemy->GetTransform();
    const Engine::Vector3 toRig = FlatToRig(transform.Position());
    if (toRig.SqrMagnitude() == 0.0f)
    {
        // With no direction to turn to there is no tween to wait for; without this call Update
        // would stay blocked.
        OnTurnFinished();
        return;
    }
    Engine::Tweens::Rotate(transform, Engine::Quaternion::LookRotation(toRig), TurnDuration).OnComplete([this, visit] {
        if (visit == _visit)
            OnTurnFinished();
    });
}

void AggressiveBehavior::Exit()
{
    ++_visit;
}

void AggressiveBehavior::OnTurnFinished()
{
    _rotationFinished = true;
    _enemy->ShowExclamationMark();
    _enemy->AimAnimation();
}

void AggressiveBehavior::Update()
{
    if (!_rotationFinished)
        return;
    Engine::Transform& transform = _enemy->GetTransform();
    // Ease toward the rig as it circles, rather than snapping.
    const Engine::Vector3 toRig = FlatToRig(transform.Position());
    if (toRig.SqrMagnitude() > 0.0f)
    {
        Engine::Vector3 facing = Engine::Vector3::Lerp(transform.Forward(), toRig, 0.2f);
        facing.y = 0.0f;
        if (facing.SqrMagnitude() > 1e-8f)
            transform.SetRotation(Engine::Quaternion::LookRotation(facing.Normalized()));
    }
    const std::optional<float> progress = CurveProgress::CurrentChunkProgress();
    // A fraction passed during the turn fires on the first update after it. Without a current
    // progress there is no shot.
    if (progress && *progress >= _enemy->ShootPercent() && !_shotMade)
    {
        _shotMade = true;
        _enemy->ShootPlayer();
    }
}

} // namespace Game::EnemyBehaviors
