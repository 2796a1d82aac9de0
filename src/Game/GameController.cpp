/*
 * Wires up one fight in Begin, advances it each frame through Tick and LateTick, and takes it
 * apart in DeInit. Input, bullet, bomb and hostage events arrive through subscriptions: a tap only
 * leaves a request for LateTick, while a bullet on an explosive goes straight to the explosion
 * manager. Begin fills an enemy map that is shared with the chunk logic, and UpdateLevelBar reads
 * the same map to detect the win. Outcome flags decide between winning and losing, and delayed
 * steps carry this object as their id so that DeInit can cancel them together.
 */
#include "Game/GameController.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tweens.h"
#include "Game/AroundTowerCurveProgress.h"
#include "Game/BetweenBuildingsCurveProgress.h"
#include "Game/Bullets/BulletController.h"
#include "Game/Bullets/EnemyBulletController.h"
#include "Game/Camera/ZoomCameraAnimator.h"
#include "Game/Configs/ShootModeConfig.h"
#include "Game/DifficultyEnemyEnabler.h"
#include "Game/Enemy.h"
#include "Game/Explosions/BombController.h"
#include "Game/Explosions/ExplosionManager.h"
#include "Game/Explosive.h"
#include "Game/Hostage.h"
#include "Game/PatternController.h"
#include "Game/RunReport.h"
#include "Game/ShootLogic.h"
#include "Game/Shooters/Shooter.h"
#include "Game/TouchController.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Generic/TimeController.h"
#include "SceneLinks.h"
#include "UI/Screens/GameScreen.h"
#include "UI/Screens/LevelBar.h"
#include "Utils/RuntimePerformance.h"
#include "Var.h"

#include <exception>

namespace Game
{

namespace
{
// Delays passed to DelayedCall, and the time scale requested when a bullet sets off an explosive.
constexpr float kLevelBarDelay = 2.3f;
constexpr float kWinDelay = 1.2f;
constexpr float kExplosionScale = 0.15f;
} // namespace

GameController::GameController() = default;

GameController::~GameController()
{
    // DeInit returns early on a second call, so an owner may already have called it before
    // destruction.
    DeInit();
}

CurveProgress* GameController::Tracker() const
{
    return _tracker.Get();
}

int GameController::GetFirstActivePatternIndex() const
{
    for (size_t i = 0; i < Patterns.size(); ++i)
        if (Patterns[i] && !Patterns[i]->isInactivePattern)
            return static_cast<int>(i);
    return -1;
}

// The steps depend on their order: the tracker exists before the first chunk is handed to it, the
// enemy map is filled before the chunk logic receives it, and the tap area is loaded before
// ShootLogic is built from it.
void GameController::Begin()
{
    // Raised before any subscription is made, because DeInit does nothing while this is false.
    _begun = true;
    _deInitDone = false;

    // 1. The chunk progress tracker for the mode.
    Engine::GameObject& trackerObject = Engine::GameObject::Create("CurveProgress");
    _trackerObject = &trackerObject;
    if (CurrentGameMode == GameMode::BetweenBuildings)
    {
        auto& tracker = trackerObject.AddComponent<BetweenBuildingsCurveProgress>();
        tracker.SetCameraRig(CameraParent.Get());
        _tracker = &tracker;
    }
    else
    {
        auto& tracker = trackerObject.AddComponent<AroundTowerCurveProgress>();
        tracker.SetCameraRig(CameraParent.Get());
        _tracker = &tracker;
    }
    SceneLinks::CurveProgress = _tracker.Get();
    // With no active chunk the index is -1, and the tracker is left without a current pattern.
    if (const int first = GetFirstActivePatternIndex(); first >= 0)
        _tracker->SetCurrentPattern(Patterns[static_cast<size_t>(first)]);

    // 2. Shooters.
    if (!Shooters.empty())
    {
        _currentShooter = Shooters.front().get();
        _currentShooter->ShotStarted.Add(this, &GameController::OnShotStarted);
        _currentShooter->Show();
        // ShowShooter(1) also makes the second shooter current. The switch to 0 below therefore
        // hides that one and shows the first again once Hidden is raised. With a single shooter,
        // the switch hides and reshows that same shooter.
        if (Shooters.size() > 1)
            ShowShooter(1);
        SwitchShooters(0);
        _currentWeaponIndex = 0;
    }

    // 3. HUD.
    if (UI::GameScreen* screen = GameScreen.Get())
    {
        screen->ActivateSwitchBallButton(true);
        screen->ActivateSwitchBallButton(false);
        screen->WeaponSwitched.Add(this, &GameController::OnWeaponSwitched);
    }

    // 4. Subscriptions.
    if (Touch)
        Touch->OnTouchBegin.Add(this, &GameController::OnShootClick);
    Bullets::EnemyBulletController::EnemyBulletCollidePlayer.Add(this, &GameController::OnBulletCollidePlayer);
    auto& bus = Generic::GlobalEventDispatcher::Instance();
    bus.AddListener(this, &GameController::OnBulletCollision);
    bus.AddListener(this, &GameController::OnHostageDown);
    Explosions::BombController::CollisionOccurred.Add(this, &GameController::OnBombCollision);

    // 5. Enemies and hostages.
    _enemiesCount = 0;
    _hostagesCount = 0;
    for (PatternController* pattern : Patterns)
    {
        if (!pattern)
            continue;
        // An enemy without an enabler counts, and one with an enabler counts only if the enabler
        // says it should be enabled. Enemies left out here do not hold up the win, since
        // UpdateLevelBar looks only at this map.
        std::vector<Engine::Ref<Enemy>> counted;
        for (Enemy* enemy : pattern->GetComponentsInChildren<Enemy>())
        {
            const auto* enabler = enemy->GetComponent<DifficultyEnemyEnabler>();
            if (!enabler || enabler->ShouldEnable())
                counted.emplace_back(enemy);
        }
        _enemiesCount += static_cast<int>(counted.size());
        (*_enemies)[pattern] = std::move(counted);
        _hostagesCount += static_cast<int>(pattern->GetComponentsInChildren<Hostage>().size());
    }
    for (PatternController* pattern : Patterns)
    {
        if (!pattern)
            continue;
        // Characters in inactive chunks are deactivated here, so only those in active chunks start
        // out activated.
        for (Ragdoll::KillableRagdoll* character : pattern->GetComponentsInChildren<Ragdoll::KillableRagdoll>())
        {
            if (pattern->isInactivePattern)
                character->Deactivate();
            else
                character->Activate();
        }
    }

    // 6. The tap area.
    try
    {
        auto config = Engine::Resources::Load<Configs::ShootModeConfig>(Configs::ShootModeConfig::ResourcePath);
        _shootScreenRect = config->ScreenShootRect();
        _shootScreenRadius = config->ScreenShootRadius();
    }
    catch (const std::exception& e)
    {
        // A failed load does not stop the level: the rect and radius keep the values they had, and
        // the rest of Begin still runs.
        Engine::Log::Error("GameController: {}; taps are not shots this level", e.what());
    }

    // 7-12.
    Analytics::LogAnalytics::LevelStarted(CurrentLevel, Patterns, Difficulty, CameraParent.Get(), CountChestKeys,
                                          IsBonusLevel);
    _explosionManager = std::make_unique<Explosions::ExplosionManager>(Camera.Get(), Patterns);
    _shootLogic = std::make_unique<ShootLogic>(_shootScreenRect, _shootScreenRadius);
    // Holds a reference instead of a raw pointer and checks it on each call, because the chunk
    // logic may call this after the screen is gone.
    std::function<void(bool)> showTap = [screen = GameScreen](bool show) {
        if (UI::GameScreen* s = screen.Get())
            s->ShowTapToNextFloor(show);
    };
    // Both kinds take the same arguments and differ only in how they move through the chunks. They
    // share ownership of the enemy map with this controller.
    if (CurrentGameMode == GameMode::BetweenBuildings)
        _patternsUpdateLogic = std::make_unique<BetweenBuildingsPatternsUpdateLogic>(
            _enemies, Patterns, showTap, CameraParent.Get(), CameraYOffset, LevelFeatures.IsCustomCameraPosition(),
            LevelFeatures.CustomCameraHeight());
    else
        _patternsUpdateLogic = std::make_unique<AroundTowerPatternUpdateLogic>(
            _enemies, Patterns, showTap, CameraParent.Get(), CameraYOffset, LevelFeatures.IsCustomCameraPosition(),
            LevelFeatures.CustomCameraHeight());
    Camera::ZoomCameraAnimator::Create();
    RuntimePerformance::StartGame();
}

void GameController::Tick()
{
    // Progress is updated first, so the level bar, chunk logic and shooter below run after the
    // tracker has moved on for this frame. The active index is looked up anew each frame because
    // chunks can change state during play.
    if (CurveProgress* tracker = _tracker.Get())
        tracker->UpdateProgress();
    UpdateLevelBar();
    if (_patternsUpdateLogic)
        _patternsUpdateLogic->UpdatePatterns(GetFirstActivePatternIndex());
    if (_currentShooter)
        _currentShooter->Update();
    RuntimePerformance::UpdateGame();
}

void GameController::LateTick()
{
    if (!_isNeedShoot)
        return;
    // Cleared before shooting, so one request gives one shot. Two taps between late ticks also
    // give one shot, aimed at the second position.
    _isNeedShoot = false;
    if (_shootLogic)
        _shootLogic->ShootPositionWithShooter(_shootPoint, _currentShooter);
}

void GameController::UpdateLevelBar()
{
    int finished = 0;
    for (const PatternController* pattern : Patterns)
        finished += pattern && pattern->IsFinished() ? 1 : 0;
    // The bar is touched only when the count changes; otherwise a new delayed call would be queued
    // every frame.
    if (finished != _lastFinishedPatterns)
    {
        // The last chunk fills the bar at once. With 4 chunks, going from 1 to 2 finished sets the
        // bar to 2 after 2.3 seconds, while reaching 4 sets it immediately.
        if (finished == static_cast<int>(Patterns.size()))
        {
            if (UI::LevelBar* bar = LevelBar.Get())
                bar->SetProgress(finished);
        }
        else
        {
            // Late, so the bar fills as the rig arrives at the next chunk rather than as it leaves.
            Engine::Tweens::DelayedCall(
                kLevelBarDelay,
                [bar = LevelBar, finished] {
                    if (UI::LevelBar* b = bar.Get())
                        b->SetProgress(finished);
                },
                true)
                .SetId(this);
        }
    }
    _lastFinishedPatterns = finished;

    // An enemy counts once, whether it was killed, destroyed, or left behind in a finished chunk.
    // With 10 counted enemies, 9 done gives 0.9 and the fight goes on; the tenth gives 1.0 and
    // wins it.
    int done = 0;
    for (const auto& [pattern, enemies] : *_enemies)
        for (const auto& ref : enemies)
        {
            const Enemy* enemy = ref.Get();
            // A destroyed enemy is gone for good: it counts as dead.
            if (!enemy || enemy->IsKilled() || (pattern && pattern->IsFinished()))
                ++done;
        }
    // A level with no counted enemy is won once every chunk has been passed.
    const bool allDone = _enemiesCount > 0 ? static_cast<float>(done) / static_cast<float>(_enemiesCount) >= 1.0f
                                           : !Patterns.empty() && finished == static_cast<int>(Patterns.size());
    // The condition normally stays true on later frames, so this flag keeps WinSequence from
    // starting again. It also stops OnShootClick from requesting new shots.
    if (allDone && !_isGameOver && !_winSequenceStarted)
    {
        _winSequenceStarted = true;
        WinSequence();
    }
}

void GameController::OnShootClick(Engine::Vector3 position)
{
    Analytics::LogAnalytics::LogTap();
    // The chunk logic gets the tap first. When it returns true the tap is used up and no shot
    // follows.
    if (_patternsUpdateLogic && _patternsUpdateLogic->HandleClick(GetFirstActivePatternIndex()))
        return;
    if (!_winSequenceStarted)
        _isNeedShoot = true;
    // Stored even when no shot was requested, which has no effect because LateTick reads it only
    // when the request flag is set.
    _shootPoint = position;
}

void GameController::OnShotStarted()
{
    Analytics::LogAnalytics::ShotPerformed();
    RunReport::CountShot();
}

void GameController::OnWeaponSwitched()
{
    if (Shooters.size() <= 1)
        return;
    // Wraps around: with 3 shooters, index 2 becomes (2 + 1) % 3 = 0.
    _currentWeaponIndex = (_currentWeaponIndex + 1) % static_cast<int>(Shooters.size());
    SwitchShooters(_currentWeaponIndex);
}

// Switches in two stages: the current shooter is told to hide, and the new one appears only when
// Hidden is raised. With no current shooter there is nothing to wait for, so the new one is shown
// directly.
void GameController::SwitchShooters(int shooterIndex)
{
    if (!_currentShooter)
    {
        ShowShooter(shooterIndex);
        return;
    }
    // Set before Hide, so OnHiddenForSwitch finds the index even if Hidden is raised inside that
    // call. A second switch before then overwrites it, and the latest choice wins.
    _pendingShooter = shooterIndex;
    _currentShooter->Hidden.Add(this, &GameController::OnHiddenForSwitch);
    _currentShooter->Hide();
}

void GameController::OnHiddenForSwitch()
{
    // The event does not say which shooter raised it, so the handler is taken off all of them.
    // Left in place, it would also answer later hides that are not switches.
    for (const auto& shooter : Shooters)
        shooter->Hidden.Remove(this, &GameController::OnHiddenForSwitch);
    // -1 means no switch is waiting.
    if (_pendingShooter >= 0)
        ShowShooter(_pendingShooter);
    _pendingShooter = -1;
}

void GameController::ShowShooter(int shooterIndex)
{
    // An index outside the list is ignored and the current shooter stays as it is.
    if (shooterIndex < 0 || shooterIndex >= static_cast<int>(Shooters.size()))
        return;
    Shooters[static_cast<size_t>(shooterIndex)]->Show();
    _currentShooter = Shooters[static_cast<size_t>(shooterIndex)].get();
}

void GameController::OnBulletCollision(const Generic::BulletCollideObjectEvent& e)
{
    Explosive* explosive = e.Other().GetComponent<Explosive>();
    Bullets::BulletController* bullet = e.Bullet().GetComponent<Bullets::BulletController>();
    // Only explosives hit by a bullet that is not itself explodable go on from here. An object
    // without a BulletController is accepted as the bullet, hence the null check at the end.
    if ((bullet && bullet->IsExplodable()) || !explosive)
        return;
    if (const CurveProgress* tracker = _tracker.Get(); tracker && tracker->InTransition())
        return;
    if (Generic::TimeController* time = Generic::TimeController::Current())
    {
        // The token ties the three steps to one request: it is added at scale 0.15, updated after
        // 1 second and removed after 1.15 seconds. Each hit gets its own token, so overlapping
        // explosions do not end each other's request. The callbacks look the time controller up
        // again because it may have gone by then.
        const int token = time->AddRequest(kExplosionScale, Generic::TimeController::Priority::BombExplosion, 1.0f);
        Engine::Tweens::DelayedCall(
            1.0f,
            [token] {
                if (Generic::TimeController* t = Generic::TimeController::Current())
                    t->UpdateRequest(token, kExplosionScale, 0.05f);
            },
            true)
            .SetId(this);
        Engine::Tweens::DelayedCall(
            1.15f,
            [token] {
                if (Generic::TimeController* t = Generic::TimeController::Current())
                    t->RemoveRequest(token);
            },
            true)
            .SetId(this);
        time->ForceUpdate();
    }
    if (_explosionManager)
        _explosionManager->ExplodeExplosive(*explosive);
    // Reached only when the hit was accepted; the early returns above leave the bullet's miss
    // state alone.
    if (bullet)
        bullet->SetMiss(false);
}

void GameController::OnHostageDown(const Generic::HostageDownEvent& e)
{
    // Null when the object has no Hostage component, in which case the loss is reported without a
    // character.
    const Hostage* hostage = e.Hostage().GetComponent<Hostage>();
    GameOver(hostage, e.IsExplosion());
    // After GameLose: the level controller listens for this once the loss is raised.
    Generic::GlobalEventDispatcher::Instance().Dispatch(
        Generic::KillCameraFinished(Generic::GameOverReason::HostageDown));
}

void GameController::OnBulletCollidePlayer(Bullets::EnemyBulletController& bullet)
{
    GameOver(bullet.GetEnemy(), false);
}

void GameController::OnBombCollision(Engine::GameObject&, Engine::GameObject& bomb, Engine::Vector3)
{
    // Only switches the bomb's object off; the other object and the point are not needed for that.
    bomb.SetActive(false);
}

void GameController::GameOver(const Ragdoll::KillableRagdoll* reason, bool isExplosion)
{
    // The first settled outcome stands. A loss is still accepted during the win delay, because
    // _isLevelCompleted is set only when that delay ends.
    if (_isLevelCompleted || _isGameOver)
        return;
    _isGameOver = true;
    Var::SetGameoversInARowCount(Var::GetGameoversInARowCount() + 1);
    Var::SetIsRestarted(true);
    Analytics::LogAnalytics::ChunkFinished(false, true, reason, isExplosion);
    Analytics::LogAnalytics::LevelFailed(reason, isExplosion);
    // Raised last, so listeners find the flag, the saved counters and the analytics already
    // updated.
    GameLose.Invoke();
}

void GameController::WinSequence()
{
    // A bonus level raises GameWin at once, without the delay, the saved counters or the
    // completion analytics.
    if (IsBonusLevel)
    {
        GameWin.Invoke();
        return;
    }
    // The callback holds a raw pointer to this object, so the id set on it matters: DeInit kills
    // the call by that id before the controller is gone.
    Engine::Tweens::DelayedCall(kWinDelay, [this] {
        if (_isGameOver)
            return; // lost during the delay
        _isLevelCompleted = true;
        Var::SetGameoversInARowCount(0);
        Var::ResetStartFromChunk();
        Var::SetIsRestarted(false);
        Analytics::LogAnalytics::ChunkFinished(true, true, nullptr, false);
        Analytics::LogAnalytics::LevelComplete();
        GameWin.Invoke();
    }).SetId(this);
}

void GameController::DeInit()
{
    // Runs once per Begin, which resets _deInitDone, and does nothing if the fight never began.
    if (!_begun || _deInitDone)
        return;
    _deInitDone = true;
    // The global link is cleared only while it still points to this fight's tracker, so a link
    // that has since been set to another one survives.
    if (SceneLinks::CurveProgress.Get() == _tracker.Get())
        SceneLinks::CurveProgress.Reset();
    auto& bus = Generic::GlobalEventDispatcher::Instance();
    bus.RemoveListener(this, &GameController::OnBulletCollision);
    bus.RemoveListener(this, &GameController::OnHostageDown);
    Explosions::BombController::CollisionOccurred.Remove(this, &GameController::OnBombCollision);
    if (UI::GameScreen* screen = GameScreen.Get())
        screen->WeaponSwitched.Remove(this, &GameController::OnWeaponSwitched);
    Bullets::EnemyBulletController::EnemyBulletCollidePlayer.Remove(this, &GameController::OnBulletCollidePlayer);
    if (Touch)
        Touch->OnTouchBegin.Remove(this, &GameController::OnShootClick);
    // Goes through every shooter, since a switch may have left the Hidden handler on whichever one
    // was current.
    for (const auto& shooter : Shooters)
    {
        shooter->ShotStarted.Remove(this, &GameController::OnShotStarted);
        shooter->Hidden.Remove(this, &GameController::OnHiddenForSwitch);
    }
    Analytics::LogAnalytics::DeInit();
    RuntimePerformance::EndGame();
    // The delayed level bar, slow-motion and win steps die with the fight.
    Engine::Tweens::Kill(this);
    Engine::Destroy(_trackerObject.Get());
}

} // namespace Game
