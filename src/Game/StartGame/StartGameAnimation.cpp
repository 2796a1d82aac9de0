/*
 * Runs the opening of a level: Play announces the start, readies the player and the chunks, then
 * swings the camera rig into place and reports the end. The subclasses shape the swing through
 * GetRotationAngle and GetCameraX, while the height comes from GetCameraY. Play's delayed calls
 * and rig tweens carry this object as their id, so destroying it stops them. The start speed from
 * the settings divides every time used here.
 */
#include "Game/StartGame/StartGameAnimation.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sounds.h"
#include "Game/Configs/LevelFeaturesSettings.h"
#include "Game/PatternBounds/StraightPatternBounds.h"
#include "Game/PatternController.h"
#include "Game/Player.h"
#include "Generic/GlobalEventDispatcher.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Var.h"

#include <algorithm>

namespace Game::StartGame
{

namespace
{

float Speed()
{
    // A zero or negative speed would never end; play at the normal speed instead.
    return GlobalSettings::InitialAnimationSpeed > 0.0f ? GlobalSettings::InitialAnimationSpeed : 1.0f;
}
} // namespace

StartGameAnimation::StartGameAnimation(std::span<PatternController* const> patterns, Engine::Transform* cameraParent,
                                       const Configs::LevelFeaturesSettings& levelFeaturesSettings, float cameraYOffset,
                                       std::optional<float> rotateTo)
    : _cameraParent(cameraParent), _levelFeaturesSettings(levelFeaturesSettings), _cameraYOffset(cameraYOffset),
      _rotateTo(rotateTo)
{
    _patterns.reserve(patterns.size());
    for (PatternController* pattern : patterns)
        _patterns.emplace_back(pattern);
}

StartGameAnimation::~StartGameAnimation()
{
    // The pending callbacks capture `this`, so they must not outlive it.
    Engine::Tweens::Kill(this);
}

float StartGameAnimation::Duration()
{
    // The 0.5 s wait plus the 1.5 s swing in Play; at speed 2 this gives 1 s. Change them
    // together.
    return 2.0f / Speed();
}

PatternController* StartGameAnimation::StartingPattern() const
{
    const int count = static_cast<int>(_patterns.size());
    // Chunks count from the back of the list: with 5 patterns, chunk 1 is index 4 and chunk 2 is
    // index 3. An empty list gives index -1 and so null. The inner max keeps the clamp's upper
    // bound from dropping below 1.
    const int index = count - std::clamp(Var::StartFromChunk(), 1, std::max(count, 1));
    return index >= 0 && index < count ? _patterns[static_cast<size_t>(index)].Get() : nullptr;
}

void StartGameAnimation::Play(std::function<void()> onEnded)
{
    Generic::GlobalEventDispatcher::Instance().Dispatch(StartGameAnimationTriggeredEvent());
    _animationEnded = std::move(onEnded);
    // The player raises the gun as the swing begins.
    if (Player* player = SceneLinks::Player.Get())
        player->StartGame();

    const float speed = Speed();
    Engine::Tweens::DelayedCall(0.5f / speed, [] {
        Audio::AudioManager::Play(Audio::Sounds::LevelStartSpin);
    }).SetId(this);

    // The checkpoint never points past the level, nor before its first chunk.
    const int count = static_cast<int>(_patterns.size());
    // A stored 9 in a level of 5 chunks becomes 5, and is saved back only because it changed.
    const int startFrom = std::clamp(Var::StartFromChunk(), 1, std::max(count, 1));
    if (startFrom != Var::StartFromChunk())
        Var::SetStartFromChunk(startFrom);
    // Finishes the chunks that come before the checkpoint. With 5 patterns and a start from chunk
    // 3, indices 4 and 3 are finished and index 2 is the start; from chunk 1 the loop does not
    // run.
    for (int i = count - 1; i >= count - startFrom + 1; --i)
        if (PatternController* pattern = _patterns[static_cast<size_t>(i)].Get())
            pattern->Finish();
    if (PatternController* start = StartingPattern())
        start->ActivatePhysics(true);

    Engine::Transform* rig = _cameraParent.Get();
    // Tweens still running on the rig would fight the swing.
    if (rig)
        Engine::Tweens::Kill(rig);
    if (Engine::Animator* camera = SceneLinks::MainCameraAnimator.Get())
    {
        camera->speed = speed;
        camera->SetTrigger("Start");
    }

    Engine::Tweens::DelayedCall(0.5f / speed, [this, speed] {
        // Looked up again because the rig may have gone during the wait. Without it there is
        // nothing to swing, so the end is reported now and the caller is not left waiting.
        Engine::Transform* target = _cameraParent.Get();
        if (!target)
        {
            if (_animationEnded)
                _animationEnded();
            return;
        }
        // Must run before the rotation tween is made, as it may level the rig that the tween
        // turns.
        const float angle = GetRotationAngle();
        const Engine::Vector3 to{GetCameraX(), GetCameraY(), 0.0f};
        // The angle is added to the present rotation, so 360 is a full turn rather than no
        // movement.
        Engine::Tweens::Rotate(*target, {0.0f, angle, 0.0f}, 1.5f / speed, Engine::RotateMode::WorldAxisAdd)
            .SetEase(Engine::Ease::InOutSine)
            .SetId(this);
        // Lasts as long as the rotation, and it alone carries the completion, so the end is
        // reported once.
        Engine::Tweens::LocalMove(*target, to, 1.5f / speed)
            .SetEase(Engine::Ease::InOutSine)
            .SetId(this)
            .OnComplete([this] {
                if (Engine::Animator* camera = SceneLinks::MainCameraAnimator.Get())
                    camera->speed = 1.0f;
                if (_animationEnded)
                    _animationEnded();
            });
    }).SetId(this);
}

float StartGameAnimation::GetCameraY()
{
    if (_levelFeaturesSettings.IsCustomCameraPosition())
        return _levelFeaturesSettings.CustomCameraHeight() + Configs::LevelFeaturesSettings::CustomCameraHeightBase +
               _cameraYOffset;
    const PatternController* chosen = nullptr;
    // Takes the height of the first active chunk in list order, else of the front one, else 0. A
    // chunk at height 12 with an offset of 3 gives 15.
    for (const auto& ref : _patterns)
    {
        const PatternController* pattern = ref.Get();
        if (pattern && !pattern->isInactivePattern)
        {
            chosen = pattern;
            break;
        }
    }
    if (!chosen && !_patterns.empty())
        chosen = _patterns.front().Get();
    return (chosen ? chosen->GetTransform().Position().y : 0.0f) + _cameraYOffset;
}

float StartAroundTowerGameAnimation::GetRotationAngle()
{
    Engine::Transform* rig = _cameraParent.Get();
    if (!rig)
        return 360.0f;
    // Level the rig first: only its turn about the vertical counts.
    const float yaw = rig->Rotation().EulerAngles().y;
    // Changes the rig even when no target angle is set.
    rig->SetRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    if (!_rotateTo)
        return 360.0f;
    // The turn ends at a yaw of 360 minus the target. From yaw 30 with a target of 90 it is 240,
    // which ends at 270.
    return 360.0f - yaw - *_rotateTo;
}

float StartBetweenBuildingsGameAnimation::GetCameraX()
{
    const PatternController* start = StartingPattern();
    const auto* bounds = start ? start->GetComponent<PatternBounds::StraightPatternBounds>() : nullptr;
    // Without a starting chunk, or straight bounds on it, the camera goes to x 0.
    return bounds ? bounds->PatternStart() : 0.0f;
}

} // namespace Game::StartGame
