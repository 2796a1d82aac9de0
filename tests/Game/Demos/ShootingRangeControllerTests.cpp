// The shooting range scene: loads headless, and taps go to the gun button or to the shot.
#include "Demos/ShootingRangeController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Pool/PoolManager.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Game/Shooters/DirectShooter.h"
#include "Game/Shooters/Shooter.h"
#include "Support/HeadlessGame.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Engine;
using Demos::ShootingRangeController;
using Game::Configs::GunType;

namespace
{

/// What the test's shooters were made for and asked to shoot.
struct ShotLog
{
    // One entry for each time the range asked for a shooter, in order, so it also records the gun
    // switches.
    std::vector<GunType> made;
    int shots = 0;
};
// Global because ShooterMaker is a plain hook with no place for test state; the fixture empties it
// after each test.
ShotLog g_shots;

class RangeRecordingShooter final : public Game::Shooters::Shooter
{
  public:
    RangeRecordingShooter() : Shooter(Game::Shooters::ShooterInitializer{}) {}
    void Shoot(const RaycastHit& hitInfo) override
    {
        // Counts the call and then passes it on, so the base class still does its own work on the
        // hit.
        ++g_shots.shots;
        Shooter::Shoot(hitInfo);
    }
};

// Fits ShooterMaker: it notes the gun asked for but returns the same recording shooter whatever
// the gun is.
std::unique_ptr<Game::Shooters::Shooter> MakeRecordingShooter(GunType gun)
{
    g_shots.made.push_back(gun);
    return std::make_unique<RangeRecordingShooter>();
}

class ShootingRange : public ::testing::Test
{
  protected:
    // The game goes first, while the hooks and config its scene was using are still in place; then
    // the static state is put back for the next test.
    ~ShootingRange() override
    {
        _game.reset();
        ShootingRangeController::ShooterMaker = _gameMaker;
        Game::Pool::PoolManager::SetPoolConfig(nullptr);
        g_shots = {};
    }

    // Loads the scene and gives it two frames to start. ShooterMaker must be set before this call,
    // because the range already holds its first shooter when it returns. The reference belongs to
    // the scene and lasts only as long as the scene does.
    ShootingRangeController& Load()
    {
        EXPECT_TRUE(_game->LoadScene("Scenes/ShootingRange"));
        _game->RunFrames(2);
        GameObject* canvas = SceneManager::ActiveScene().Find("Canvas");
        EXPECT_NE(canvas, nullptr);
        return *canvas->GetComponent<ShootingRangeController>();
    }

    void Tap(Vector2 at)
    {
        // The three frames let the tap be read and handled before the caller checks the result.
        _game->Tap(at.x, at.y);
        _game->RunFrames(3);
    }

    // The centre of the button's on-screen rectangle, so the test follows the layout; a missing
    // button fails the test and gives the zero point instead of crashing.
    static Vector2 GunButton()
    {
        GameObject* button = SceneManager::ActiveScene().Find("Canvas/GunButton");
        EXPECT_NE(button, nullptr);
        return button ? button->GetComponent<RectTransform>()->ScreenRect().Center() : Vector2{};
    }

    /// The middle of the glass front, on the 1080x1920 test screen.
    static constexpr Vector2 kRange{540, 900};

    /// The game's own guns, plugged in when the program starts.
    const ShootingRangeController::MakeShooter _gameMaker = ShootingRangeController::ShooterMaker;
    std::unique_ptr<Testing::HeadlessGame> _game = std::make_unique<Testing::HeadlessGame>();
};

} // namespace

TEST_F(ShootingRange, LoadsWithItsPoolAndSoundAndWithoutAShooterATapIsReportedOnce)
{
    // The fixture saved the real maker when it was built, so it can be cleared here and still be
    // restored afterwards.
    ShootingRangeController::ShooterMaker = nullptr;
    LogCapture log;
    ShootingRangeController& range = Load();
    EXPECT_NE(Game::Pool::PoolManager::Instance(), nullptr);
    EXPECT_TRUE(Game::Pool::PoolManager::Instance()->HasTemplate(Game::Pool::PoolItemType::BulletHit));
    EXPECT_NE(Game::Audio::AudioManager::Instance(), nullptr);
    EXPECT_FALSE(log.Contains("", LogLevel::Error));
    EXPECT_EQ(range.CurrentShooter(), nullptr);

    // Two taps, since a single one could not tell a report made once from a report made on each
    // tap.
    Tap(kRange);
    Tap(kRange);
    const auto reports = std::count_if(log.Lines().begin(), log.Lines().end(), [](const LogCapture::Line& line) {
        return line.text.find("no shooter") != std::string::npos;
    });
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(range.TapsShot(), 0);
}

TEST_F(ShootingRange, TheGunButtonAndTabPickTheNextGunAndOnlyTapsOnTheRangeShoot)
{
    ShootingRangeController::ShooterMaker = &MakeRecordingShooter;
    ShootingRangeController& range = Load();
    ASSERT_NE(range.CurrentShooter(), nullptr);
    EXPECT_EQ(g_shots.made, std::vector<GunType>{GunType::Pistol});

    Tap(GunButton());
    EXPECT_EQ(range.Gun(), GunType::Automate);
    EXPECT_EQ(range.TapsShot(), 0) << "a tap on the button is not a shot";
    EXPECT_EQ(g_shots.shots, 0);

    // Press and release get a frame each, so the range sees the key go down and come up again, and
    // the gun moves on by one step only.
    Input::QueueKey(KeyCode::Tab, true);
    _game->RunFrames(1);
    Input::QueueKey(KeyCode::Tab, false);
    _game->RunFrames(1);
    EXPECT_EQ(range.Gun(), GunType::Shotgun);
    Tap(GunButton());
    EXPECT_EQ(range.Gun(), GunType::Pistol) << "round to the first gun";
    // One shooter at load and one for each of the three switches: coming round to the pistol makes
    // a new one rather than taking back the first.
    EXPECT_EQ(g_shots.made,
              (std::vector<GunType>{GunType::Pistol, GunType::Automate, GunType::Shotgun, GunType::Pistol}));

    Tap(kRange);
    // The two counts cover different stages: TapsShot is the range accepting the tap as a shot,
    // while the recorder's count shows that Shoot was really called with a hit.
    EXPECT_EQ(range.TapsShot(), 1);
    EXPECT_EQ(g_shots.shots, 1) << "the shot logic found something to shoot at";
}

TEST_F(ShootingRange, TheGamesGunsArePluggedInAndATapOnATargetFiresAPistolBullet)
{
    ASSERT_NE(_gameMaker, nullptr) << "the game's guns plug themselves into the range";
    ShootingRangeController& range = Load();
    // The cast gives null both when there is no shooter and when it is of another kind, so one
    // check covers the two.
    auto* gun = dynamic_cast<Game::Shooters::DirectShooter*>(range.CurrentShooter());
    ASSERT_NE(gun, nullptr);
    GameObject* head = SceneManager::ActiveScene().Find("Target_2/Pelvis/Chest/Head");
    ASSERT_NE(head, nullptr);
    // Aims at the middle of the head's collider as the camera sees it, so the tap stays on target
    // if the scene or the camera is moved; only x and y are used.
    const Vector3 onScreen = Camera::Main()->WorldToScreenPoint(head->GetComponent<Collider>()->Bounds().center);

    // A gun just taken in hand waits out its shoot rate before the first shot.
    _game->RunFrames(30);
    _game->Tap(onScreen.x, onScreen.y);
    _game->RunFrames(3);
    EXPECT_EQ(range.TapsShot(), 1);
    EXPECT_EQ(gun->ShotsMade(), 1);
    EXPECT_NE(SceneManager::ActiveScene().Find("Helicopter/Main Camera/Pistol"), nullptr) << "the pistol is held";
}
