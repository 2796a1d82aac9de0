#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/Configs/LevelFeaturesSettings.h"
#include "Game/GameDifficulty.h"
#include "Game/GameMode.h"
#include "Game/PatternsUpdateLogic.h"

#include <memory>
#include <vector>

namespace Engine
{
class Camera;
class GameObject;
class Transform;
} // namespace Engine

namespace Generic
{
class BulletCollideObjectEvent;
class HostageDownEvent;
} // namespace Generic

namespace UI
{
class LevelBar;
class GameScreen;
} // namespace UI

namespace Game
{

namespace Bullets
{
class EnemyBulletController;
}
namespace Configs
{
struct GamePrefabs;
struct GameSettings;
} // namespace Configs
namespace Explosions
{
class ExplosionManager;
}
namespace Ragdoll
{
class KillableRagdoll;
}
namespace Shooters
{
class Shooter;
}

class CurveProgress;
class ShootLogic;
class TouchController;

/// Runs the fight of one level, from the end of the start sequence until the level is won or
/// lost: taps to shots (one per frame, after the frame's movement), the chunk progression, the
/// level bar, explosive hits under a short slow motion, shooter switching, and the outcome. It
/// reports only through GameWin and GameLose; the level controller does the rest.
class GameController
{
  public:
    GameController();
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // Inputs, set by the level controller before Begin.
    int CurrentLevel = 1;
    bool IsBonusLevel = false;
    GameMode CurrentGameMode = GameMode::AroundTower;
    /// The first chunk played is the last element; play proceeds toward index 0.
    std::vector<PatternController*> Patterns;
    Engine::Ref<Engine::Transform> BallsShooter;
    std::shared_ptr<const Configs::GamePrefabs> Prefabs;
    TouchController* Touch = nullptr;
    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<Engine::Transform> CameraParent;
    Engine::Ref<UI::LevelBar> LevelBar;
    float CameraYOffset = 0.0f;
    Engine::Ref<UI::GameScreen> GameScreen;
    GameDifficulty Difficulty = GameDifficulty::Easy;
    Configs::LevelFeaturesSettings LevelFeatures;
    int CountChestKeys = 0;
    /// Set last, after GameWin and GameLose are subscribed.
    std::vector<std::unique_ptr<Shooters::Shooter>> Shooters;

    Shooters::Shooter* CurrentShooter() const { return _currentShooter; }
    int EnemiesCount() const { return _enemiesCount; }
    int HostagesCount() const { return _hostagesCount; }
    bool IsGameOver() const { return _isGameOver; }
    bool IsLevelCompleted() const { return _isLevelCompleted; }
    CurveProgress* Tracker() const;
    const PatternsUpdateLogic* ChunkLogic() const { return _patternsUpdateLogic.get(); }

    Engine::Event<> GameLose;
    Engine::Event<> GameWin;

    void Begin();
    void Tick();
    void LateTick();
    /// Detaches every subscription; safe to call once the fight has ended or never began.
    void DeInit();

    /// The lowest list index whose chunk is active, or -1.
    int GetFirstActivePatternIndex() const;

  private:
    void OnShootClick(Engine::Vector3 position);
    void OnShotStarted();
    void OnBulletCollidePlayer(Bullets::EnemyBulletController& bullet);
    void OnBulletCollision(const Generic::BulletCollideObjectEvent& e);
    void OnHostageDown(const Generic::HostageDownEvent& e);
    void OnBombCollision(Engine::GameObject& other, Engine::GameObject& bomb, Engine::Vector3 point);
    void OnWeaponSwitched();

    void UpdateLevelBar();
    void WinSequence();
    void GameOver(const Ragdoll::KillableRagdoll* reason, bool isExplosion);
    void SwitchShooters(int shooterIndex);
    void ShowShooter(int shooterIndex);
    void OnHiddenForSwitch();

    std::unique_ptr<Explosions::ExplosionManager> _explosionManager;
    std::unique_ptr<ShootLogic> _shootLogic;
    std::unique_ptr<PatternsUpdateLogic> _patternsUpdateLogic;
    Engine::Ref<CurveProgress> _tracker;
    Engine::Ref<Engine::GameObject> _trackerObject;

    bool _isLevelCompleted = false;
    bool _winSequenceStarted = false;
    bool _isGameOver = false;
    bool _isNeedShoot = false;
    Engine::Vector3 _shootPoint{};
    std::shared_ptr<EnemiesByPattern> _enemies = std::make_shared<EnemiesByPattern>();
    int _enemiesCount = 0;
    int _hostagesCount = 0;
    int _currentWeaponIndex = 0;
    int _pendingShooter = -1;
    Shooters::Shooter* _currentShooter = nullptr;
    Engine::Vector4 _shootScreenRect{};
    float _shootScreenRadius = 0.0f;
    int _lastFinishedPatterns = 0;
    bool _begun = false;
    bool _deInitDone = false;
};

} // namespace Game
