/*
 * Plays short fights in a headless game and checks when they are won or lost and what happens to
 * taps, counters and the saved checkpoint. Build() assembles the level and wires the fight's
 * inputs, a test may then add to the level, and Begin() starts the fight and counts enemies and
 * hostages. Step() drives frames and the fight's own ticks together. Shots are seen through a
 * counting shooter, and outcomes through the `events` list, whose order matters. Several settings
 * and progress values are static and outlive a single test.
 */
#include "Analytics/LogAnalytics.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Bullets/EnemyBulletController.h"
#include "Game/CurveProgress.h"
#include "Game/DifficultyEnemyEnabler.h"
#include "Game/Enemy.h"
#include "Game/GameController.h"
#include "Game/Hints/HintCaptions.h"
#include "Game/Hostage.h"
#include "Game/Layers.h"
#include "Game/PatternBounds/RoundPatternBounds.h"
#include "Game/PatternController.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "Game/Shooters/Shooter.h"
#include "Game/Timer.h"
#include "Game/TouchController.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Generic/TimeController.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using Game::GameController;

namespace
{

/// Notes each shot it is asked for.
class CountingShooter final : public Game::Shooters::Shooter
{
  public:
    CountingShooter() : Shooter(Game::Shooters::ShooterInitializer{}) {}
    void Shoot(const RaycastHit& hit) override
    {
        ++shots;
        lastPoint = hit.point;
    }
    int shots = 0;
    Vector3 lastPoint{};
};

/// A level of `chunks` floors 4 units apart, each with `enemies` guards standing on a slab, the
/// first played chunk (the last element) active, a camera looking at the tower, the scene's time
/// controller and the fight built as the level controller builds it.
class Fight : public ::testing::Test
{
  protected:
    // Prepares everything but does not start the fight. Hostages or difficulty rules are added
    // between this call and Begin(), so that they are part of the counts.
    void Build(int chunks, int enemies)
    {
        Orbik::Configure({});
        // The configuration is static and the fixture does not clear it, so it is loaded only when
        // no earlier test has installed one.
        if (!Game::Pool::PoolManager::Config())
            Game::Pool::PoolManager::SetPoolConfig(
                Resources::Load<Game::Pool::PoolConfig>(Game::Pool::PoolConfig::ResourcePath));
        pool = std::make_unique<Game::Pool::PoolManager>();
        timer = std::make_unique<Game::Timer>();
        time = std::make_unique<Generic::TimeController>();
        cameraObject.GetTransform().SetParent(&rig.GetTransform());
        cameraObject.GetTransform().SetLocalPosition({0, 2, -15});
        SceneLinks::InitMainCamera(&camera);
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<RectTransform>();
        SceneLinks::Canvas = &canvasObject.AddComponent<Canvas>();
        auto enemyPrefab = Resources::Load<Prefab>("Prefabs/Characters/Enemy");
        for (int i = 0; i < chunks; ++i)
        {
            GameObject& root = GameObject::Create("Chunk" + std::to_string(i));
            // The last chunk lies at the bottom and is played first. With two chunks, chunk 0 is
            // at height 4 and chunk 1 at height 0, so play moves from the highest index to 0.
            root.GetTransform().SetPosition({0, 4.0f * static_cast<float>(chunks - 1 - i), 0});
            root.AddComponent<Game::PatternBounds::RoundPatternBounds>();
            GameObject& slab = GameObject::Create("Slab", &root.GetTransform());
            slab.SetLayer(Game::Layers::Hard);
            // Half the slab's thickness of 0.5, which puts its top at the chunk's own height,
            // where the enemies stand.
            slab.GetTransform().SetLocalPosition({0, -0.25f, 0});
            slab.AddComponent<BoxCollider>().SetSize({20, 0.5f, 20});
            for (int e = 0; e < enemies; ++e)
            {
                GameObject& enemy = Instantiate(enemyPrefab, &root.GetTransform());
                enemy.GetTransform().SetLocalPosition({-3.0f + 2.0f * static_cast<float>(e), 0, 3});
                // They must not notice anyone in these tests.
                enemy.GetComponent<Game::Enemy>()->SetAttentionPercent(2.0f);
            }
            auto& pattern = root.AddComponent<Game::PatternController>();
            patterns.push_back(&pattern);
        }
        game.RunFrames(1);
        patterns.back()->ActivatePhysics(true);

        fight.CurrentLevel = 3;
        fight.Patterns = patterns;
        fight.Touch = &touch;
        fight.Camera = &camera;
        fight.CameraParent = &rig.GetTransform();
        fight.GameWin.AddListener([this] { events.push_back("win"); });
        fight.GameLose.AddListener([this] { events.push_back("lose"); });
        auto gun = std::make_unique<CountingShooter>();
        // The fight takes ownership in the next line; this plain pointer only lets tests read the
        // count while the fight keeps the shooter.
        shooter = gun.get();
        fight.Shooters.push_back(std::move(gun));
    }
    ~Fight() override
    {
        // The fight is shut down while the pool still exists. The pool is checked because a test
        // that never reached that part of Build() has none.
        fight.DeInit();
        if (pool)
            pool->DeInit();
        SceneLinks::CurveProgress.Reset();
        GlobalSettings::UseTapToNextFloor = false;
    }

    void KillAll(int chunk)
    {
        for (Game::Enemy* enemy : patterns[static_cast<size_t>(chunk)]->GetComponentsInChildren<Game::Enemy>())
            enemy->Kill(false);
    }
    // The fight is a plain member and not a component, so its ticks are called by hand after each
    // frame. Running the game directly, as some tests do, moves the world on without ticking the
    // fight.
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            game.RunFrames(1);
            fight.Tick();
            fight.LateTick();
        }
    }
    // Only raises the touch event; a resulting shot is not fired until the next Step().
    void Tap(Vector3 at) { touch.OnTouchBegin.Invoke(at); }

    Testing::HeadlessGame game;
    std::unique_ptr<Game::Pool::PoolManager> pool;
    std::unique_ptr<Game::Timer> timer;
    std::unique_ptr<Generic::TimeController> time;
    GameObject& rig = GameObject::Create("CameraRig");
    GameObject& cameraObject = GameObject::Create("Main Camera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    Game::TouchController touch{false};
    std::vector<Game::PatternController*> patterns;
    GameController fight;
    CountingShooter* shooter = nullptr;
    std::vector<std::string> events;
};

TEST_F(Fight, TapsBecomeOneShotPerFrameAtTheLastTapAndNoneOnceTheWinIsComing)
{
    Build(1, 1);
    fight.Begin();
    Tap({100, 500, 0});
    Tap({540, 960, 0});
    Step(1);
    EXPECT_EQ(shooter->shots, 1);

    KillAll(0);
    Step(2); // the chunk finishes, the win sequence starts
    Tap({540, 960, 0});
    Step(1);
    EXPECT_EQ(shooter->shots, 1) << "no shot after the win sequence started";
    // All three taps are counted, though only one shot was fired: the first was replaced within
    // its frame and the third came after the win sequence had started.
    EXPECT_EQ(Analytics::LogAnalytics::LevelCounters().tapCount, 3);
}

TEST_F(Fight, TheLevelIsWonOnceEveryCountedEnemyIsDeadAfterTheDelay)
{
    Build(2, 2);
    // One enemy of the first chunk is left out at this difficulty: it does not count.
    auto* skipped = patterns[1]->GetComponentsInChildren<Game::Enemy>().front();
    auto& enabler = skipped->GetGameObject().AddComponent<Game::DifficultyEnemyEnabler>();
    enabler.SetEnableOnDefault(false);
    Var::SetCurrentLevel(1);
    // Begins after the enabler is in place, so the skipped enemy is already left out: two chunks
    // of two make four, less one gives the 3 below.
    fight.Begin();
    EXPECT_EQ(fight.EnemiesCount(), 3);

    for (Game::Enemy* enemy : patterns[1]->GetComponentsInChildren<Game::Enemy>())
        if (enemy != skipped)
            enemy->Kill(false);
    Step(3);
    EXPECT_TRUE(patterns[1]->IsFinished());
    EXPECT_EQ(Var::StartFromChunk(), 2) << "the checkpoint is the next chunk";
    const Game::Hints::HintCaptions* captions = Game::Hints::HintCaptions::Find();
    ASSERT_NE(captions, nullptr);
    ASSERT_GE(captions->VisibleCount(), 1);
    EXPECT_EQ(captions->VisibleText(captions->VisibleCount() - 1), "Checkpoint");
    EXPECT_TRUE(events.empty());

    game.RunSeconds(3.0); // the move to the next chunk
    Step(1);
    KillAll(0);
    Step(2);
    EXPECT_TRUE(events.empty()) << "the win waits 1.2 s";
    // Stops at the first event and gives up after 90 frames, so a win that never comes fails the
    // comparison below instead of looping on.
    for (int i = 0; i < 90 && events.empty(); ++i)
        Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"win"}));
    EXPECT_TRUE(fight.IsLevelCompleted());
    EXPECT_EQ(Var::StartFromChunk(), 1) << "a won level forgets its checkpoint";
    EXPECT_EQ(Var::GetGameoversInARowCount(), 0);
    EXPECT_FALSE(Var::IsRestarted());
}

TEST_F(Fight, APlayerShotDuringTheWinDelayLosesAndNeverWins)
{
    Build(1, 1);
    fight.Begin();
    KillAll(0);
    Step(2);
    auto* enemy = patterns[0]->GetComponentsInChildren<Game::Enemy>().front();
    GameObject& bulletObject = GameObject::Create("EnemyBullet");
    auto& bullet = bulletObject.AddComponent<Game::Bullets::EnemyBulletController>();
    bullet.Init(25.0f, nullptr, enemy);
    // Raises the hit directly, so the bullet does not have to fly and the moment of the hit is
    // fixed within the win delay.
    Game::Bullets::EnemyBulletController::EnemyBulletCollidePlayer.Invoke(bullet);
    // Longer than the 90 frames within which the test above expects its win, so a win that was not
    // cancelled would appear in `events` too.
    Step(120);
    EXPECT_EQ(events, (std::vector<std::string>{"lose"}));
    EXPECT_EQ(Var::GetGameoversInARowCount(), 1);
    EXPECT_TRUE(Var::IsRestarted());
}

TEST_F(Fight, AHostageDeathLosesBeforeTheLoseFlowIsToldToGoOn)
{
    Build(1, 1);
    GameObject& hostage =
        Instantiate(Resources::Load<Prefab>("Prefabs/Characters/Hostage"), &patterns[0]->GetTransform());
    hostage.GetTransform().SetLocalPosition({3, 0, 3});
    struct Sink
    {
        std::vector<std::string>* events;
        void On(const Generic::KillCameraFinished& e)
        {
            events->push_back(e.Reason() == Generic::GameOverReason::HostageDown ? "hostage down" : "killed");
        }
    } sink{&events};
    Generic::GlobalEventDispatcher::Instance().AddListener(&sink, &Sink::On);
    fight.Begin();
    EXPECT_EQ(fight.HostagesCount(), 1);
    hostage.GetComponent<Game::Hostage>()->Kill(true);
    // The sink lives on this test's stack while the dispatcher is a shared instance, so it has to
    // be unsubscribed before the test returns.
    Generic::GlobalEventDispatcher::Instance().RemoveListener(&sink, &Sink::On);
    // No frame is run after the kill, so both entries were made during Kill() itself, with the
    // loss announced first.
    EXPECT_EQ(events, (std::vector<std::string>{"lose", "hostage down"}));
}

TEST_F(Fight, WithTapToNextFloorTheTapThatMovesOnDoesNotShoot)
{
    // Set before Build() and Begin(); the fixture's destructor switches it back for the tests that
    // follow.
    GlobalSettings::UseTapToNextFloor = true;
    Build(2, 1);
    fight.Begin();
    KillAll(1);
    Step(2);
    ASSERT_TRUE(fight.ChunkLogic()->TapToNextFloorActive());
    EXPECT_TRUE(patterns[0]->isInactivePattern) << "waits for the tap";
    // This tap is used up by the move: the next chunk wakes and the transition starts, but the
    // shot count stays at 0.
    Tap({540, 960, 0});
    Step(1);
    EXPECT_EQ(shooter->shots, 0);
    EXPECT_FALSE(patterns[0]->isInactivePattern);
    EXPECT_TRUE(fight.Tracker()->InTransition());
}

} // namespace
