/*
 * Watches the active chunks each frame and, once no enemy holds the player back, finishes the
 * current chunk and moves on to the one at index - 1, at once or after a tap. A move wakes the new
 * chunk and its characters, tweens the camera rig, and ends in a callback that closes the
 * transition and hides old chunks. The tweens and delayed calls started here carry this object as
 * their id, which lets the destructor cancel them together. The two subclasses differ only in how
 * far the rig turns and where it stands on x.
 */
#include "Game/PatternsUpdateLogic.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sounds.h"
#include "Game/Configs/LevelFeaturesSettings.h"
#include "Game/CurveProgress.h"
#include "Game/Enemy.h"
#include "Game/GameHintCollector.h"
#include "Game/PatternBounds/RoundPatternBounds.h"
#include "Game/PatternBounds/StraightPatternBounds.h"
#include "Game/PatternController.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Game/StartGame/CustomGameLogic.h"
#include "Generic/TimeController.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Var.h"

#include <cmath>

namespace Game
{

namespace
{
constexpr float kNoChunkHeight = 5.4f;
constexpr float kLastKillScale = 0.15f;
constexpr float kCheckpointCaptionHeight = 2.0f;
} // namespace

PatternsUpdateLogic::PatternsUpdateLogic(std::shared_ptr<const EnemiesByPattern> enemies,
                                         std::vector<PatternController*> patterns,
                                         std::function<void(bool)> showTapToNextFloor, Engine::Transform* cameraParent,
                                         float cameraYOffset, bool isCustomCameraPosition, float customCameraHeight)
    : _enemies(std::move(enemies)), _cameraParent(cameraParent), _cameraYOffset(cameraYOffset),
      _isCustomCameraPosition(isCustomCameraPosition), _customCameraHeight(customCameraHeight),
      _showTapToNextFloor(std::move(showTapToNextFloor))
{
    _patterns.reserve(patterns.size());
    for (PatternController* pattern : patterns)
        _patterns.emplace_back(pattern);
}

PatternsUpdateLogic::~PatternsUpdateLogic()
{
    // The callback at the end of a move captures this, so it must not outlive the object.
    Engine::Tweens::Kill(this);
}

void PatternsUpdateLogic::UpdatePatterns(int index)
{
    // The two methods below index the chunk list unchecked and rely on this test.
    if (index < 0 || index >= static_cast<int>(_patterns.size()))
        return;
    if (ShouldFinishCurrentPattern(index))
        FinishCurrentPattern(index);
}

bool PatternsUpdateLogic::ShouldFinishCurrentPattern(int index) const
{
    // Every chunk that is switched on and unfinished counts, not just the current one: a living
    // enemy that has not fired yet in any of them holds the finish back.
    for (const auto& ref : _patterns)
    {
        const PatternController* pattern = ref.Get();
        if (!pattern || pattern->isInactivePattern || pattern->IsFinished())
            continue;
        // The empty iterator is only a filler for a missing table; the next test looks at _enemies
        // first and so never compares it. A chunk without an entry holds nothing back.
        const auto it = _enemies ? _enemies->find(pattern) : EnemiesByPattern::const_iterator{};
        if (!_enemies || it == _enemies->end())
            continue;
        for (const auto& enemyRef : it->second)
        {
            const Enemy* enemy = enemyRef.Get();
            if (enemy && enemy->IsAlive() && !enemy->IsShotMade())
                return false;
        }
    }
    // A finished chunk gives false, so the finish does not run again when the same index comes in
    // on later frames, as while a tap is awaited.
    const PatternController* current = _patterns[static_cast<size_t>(index)].Get();
    return current && !current->IsFinished();
}

// Relies on ShouldFinishCurrentPattern having returned true for this index, which proves that the
// chunk exists; it is used below without a null test.
void PatternsUpdateLogic::FinishCurrentPattern(int index)
{
    LastKillSlowMotion();
    PatternController* current = _patterns[static_cast<size_t>(index)].Get();
    // Enemies that have fired do not hold the finish back, so some can still be alive here. They
    // are killed before the chunk is finished.
    if (_enemies)
        if (const auto it = _enemies->find(current); it != _enemies->end())
            for (const auto& enemyRef : it->second)
                if (Enemy* enemy = enemyRef.Get(); enemy && enemy->IsAlive())
                    enemy->Kill(false);
    current->Finish();

    const int next = index - 1;
    if (next < 0)
        return; // the last chunk: the game controller's victory test takes over
    // Counts from one in playing order. With five chunks, finishing index 4 gives next = 3 and
    // stores 5 - 3 = 2, the second chunk played.
    Var::SetStartFromChunk(static_cast<int>(_patterns.size()) - next);
    // Tell the player the progress is kept: over the floor just cleared, at eye height.
    GameHintCollector::ShowHint(GameHintType::Checkpoint,
                                current->GetTransform().Position() + Engine::Vector3::Up() * kCheckpointCaptionHeight);
    // In tap mode the move waits for HandleClick, which works out the next index again from its
    // own argument.
    if (GlobalSettings::UseTapToNextFloor)
    {
        _tapToNextFloorActive = true;
        if (_showTapToNextFloor)
            _showTapToNextFloor(true);
    }
    else
        GoToNextChunk(next);
}

void PatternsUpdateLogic::LastKillSlowMotion()
{
    Generic::TimeController* time = Generic::TimeController::Current();
    if (!time)
        return;
    // Both delayed calls capture only the token, by value: the first updates this request and the
    // second removes it at 0.225.
    const int token = time->AddRequest(kLastKillScale, Generic::TimeController::Priority::LastEnemyOnChunkKilled, 0.3f);
    // The controller may be gone by the time these run (the scene ended): look it up again.
    Engine::Tweens::DelayedCall(
        0.01f,
        [token] {
            if (Generic::TimeController* t = Generic::TimeController::Current())
                t->UpdateRequest(token, kLastKillScale, 0.05f);
        },
        true)
        .SetId(this);
    Engine::Tweens::DelayedCall(0.225f, [token] {
        if (Generic::TimeController* t = Generic::TimeController::Current())
            t->RemoveRequest(token);
    }).SetId(this);
}

bool PatternsUpdateLogic::HandleClick(int index)
{
    if (!_tapToNextFloorActive)
        return false;
    // Cleared before the move starts, so a second tap returns false and cannot start the same move
    // again.
    _tapToNextFloorActive = false;
    if (_showTapToNextFloor)
        _showTapToNextFloor(false);
    GoToNextChunk(index - 1);
    return true;
}

void PatternsUpdateLogic::GoToNextChunk(int n)
{
    if (n < 0 || n >= static_cast<int>(_patterns.size()))
        return;
    PatternController* chunk = _patterns[static_cast<size_t>(n)].Get();
    if (!chunk)
        return;
    CurveProgress* tracker = SceneLinks::CurveProgress.Get();
    if (tracker)
    {
        // The transition flag goes up before the chunk is activated and comes down only in settle,
        // after the camera has arrived.
        tracker->SetCurrentPattern(chunk);
        tracker->SetInTransition(true);
    }
    chunk->ActivatePhysics(false);
    for (Ragdoll::KillableRagdoll* character : chunk->GetComponentsInChildren<Ragdoll::KillableRagdoll>())
        character->Activate();
    Audio::AudioManager::Play(Audio::Sounds::ActivatePattern, 0);
    GlobalSettings::DebugChunk = chunk->GetGameObject().Name();

    Engine::Transform* rig = _cameraParent.Get();
    if (rig)
        Engine::Tweens::LocalMove(*rig, {GetCameraX(chunk), GetCameraY(chunk), 0.0f}, MoveSeconds)
            .SetEase(Engine::Ease::InOutBack, 0.5f, 1.8f)
            .SetId(this);
    if (Engine::Animator* camera = SceneLinks::MainCameraAnimator.Get())
        camera->SetTrigger("NextChunk");
    if (Engine::Animator* helicopter = SceneLinks::HelicopterAnimator.Get())
        helicopter->SetTrigger("NextChunk");

    // Keeps the chunk just left (n + 1) and hides those before it in playing order. With five
    // chunks and n = 2, only index 4 is switched off; index 3 stays visible.
    auto settle = [this, n] {
        if (CurveProgress* t = SceneLinks::CurveProgress.Get())
            t->SetInTransition(false);
        // Chunks two or more steps behind the new one are out of sight for good.
        for (int i = static_cast<int>(_patterns.size()) - 1; i >= n + 2; --i)
            if (PatternController* old = _patterns[static_cast<size_t>(i)].Get())
                old->GetGameObject().SetActive(false);
        Analytics::LogAnalytics::ChunkFinished(true, false, nullptr, false);
        Analytics::LogAnalytics::ChunkStarted();
    };
    // The callback runs 2.5 + 0.1 = 2.6 seconds after the start. Without a rig an empty interval
    // replaces the turn, so the timing stays the same. WorldAxisAdd adds the angle to the present
    // rotation, so GetCameraAngle must return a difference, not a heading.
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    if (rig)
        sequence.Append(Engine::Tweens::Rotate(*rig, {0.0f, GetCameraAngle(chunk), 0.0f}, MoveSeconds,
                                               Engine::RotateMode::WorldAxisAdd));
    else
        sequence.AppendInterval(MoveSeconds);
    sequence.AppendInterval(SettleSeconds).AppendCallback(settle).SetId(this);
    // Called as soon as the move has been set up, not when it ends.
    StartGame::CustomGameLogic::PatternOpened(chunk);
}

float PatternsUpdateLogic::GetCameraY(PatternController* pattern)
{
    // A custom height replaces the chunk's own, so the rig then stays level from chunk to chunk;
    // the offset is added in both cases.
    float height = pattern ? pattern->GetTransform().Position().y : kNoChunkHeight;
    if (_isCustomCameraPosition)
        height = _customCameraHeight + Configs::LevelFeaturesSettings::CustomCameraHeightBase;
    return height + _cameraYOffset;
}

float AroundTowerPatternUpdateLogic::GetCameraAngle(PatternController* pattern)
{
    const Engine::Transform* rig = CameraParent();
    const auto* bounds = pattern ? pattern->GetComponent<PatternBounds::RoundPatternBounds>() : nullptr;
    if (!rig || !bounds)
        return 0.0f;
    const float y = rig->Rotation().EulerAngles().y;
    const Engine::Vector3 start = bounds->PatternStartDirection();
    const float a = Engine::Vector3::Angle(start, bounds->NonFirstPatterStart());
    // The angle b does not tell left from right, so the sign of x supplies the side; x = 0 counts
    // as positive.
    const float s = start.x < 0.0f ? -1.0f : 1.0f;
    const float b = Engine::Vector3::Angle(Engine::Vector3{0.0f, 0.0f, -1.0f}, start);
    // With y = 270, a = 10, s = 1 and b = 90 this gives -370, which the next step turns into -10:
    // the same heading without a full extra spin. A result such as -300 is left alone.
    float delta = -y - a - s * b;
    if (std::fabs(delta) >= 360.0f)
        delta += delta > 0.0f ? -360.0f : 360.0f;
    return delta;
}

float BetweenBuildingsPatternsUpdateLogic::GetCameraX(PatternController* pattern)
{
    const auto* bounds = pattern ? pattern->GetComponent<PatternBounds::StraightPatternBounds>() : nullptr;
    // Without straight bounds the rig goes to x = 0.
    return bounds ? bounds->PatternStart() : 0.0f;
}

} // namespace Game
