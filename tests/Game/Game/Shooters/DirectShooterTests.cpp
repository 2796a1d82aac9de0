/*
 * Drives the direct shooter through a headless world and checks its bullets, effects, sound,
 * haptics, events and miss reports, often to the exact frame. The main fixture installs a
 * recording pool as the current bullet pool, so successful spawns land in one list with their
 * frame numbers. A typical test makes a weapon, wraps it in a shooter whose listeners write to a
 * shared record, taps with Shoot and advances with Step. Weapon content is tested apart from the
 * shooter by loading small JSON prefabs, and a second fixture drives a burst directly with real
 * bullets. The pool, weapon config, booster id and time scale are process-wide, so the main
 * fixture puts them back when it ends.
 */
#include "Analytics/LogAnalytics.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Haptics/Haptics.h"
#include "Engine/Physics/RaycastHit.h"
#include "Game/Bullets/BulletController.h"
#include "Game/Bullets/IBulletPool.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Shooters/DirectShooter.h"
#include "Game/Shooters/WeaponBurst.h"
#include "Game/Shooters/WeaponData.h"
#include "GlobalSettings.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace Game;
using Game::Bullets::BulletController;
using Game::Shooters::DirectShooter;
using Game::Shooters::DirectShooterInitializer;
using Game::Shooters::WeaponData;

namespace
{

/// Stands in for the pool: real bullets for bullet kinds (unless told to have none), plain
/// objects for effects; records every spawn in order.
class ShooterRecordingPool final : public Bullets::IBulletPool
{
  public:
    // The frame is the engine's frame count at the moment of the spawn, so subtracting two entries
    // gives their spacing in frames.
    struct Spawned
    {
        Pool::PoolItemType type;
        GameObject* object;
        int frame;
    };

    // Position and rotation are applied to bullets alone; an effect is a bare object, so tests can
    // check its kind, count and parent but not where it was asked to appear.
    GameObject* SpawnObject(Pool::PoolItemType type, Vector3 position, Quaternion rotation) override
    {
        GameObject* go = nullptr;
        if (Shooters::IsPlayerBullet(type))
        {
            // Leaves before anything is recorded, so a refused bullet adds no entry and the lists
            // never hold a null object.
            if (!hasBullets)
                return nullptr;
            go = &Instantiate(Resources::Load<Prefab>("Prefabs/Bullets/Bullet"), position, rotation);
            // The bullet is prepared before it is handed out, the same order the burst fixture
            // uses ahead of Init.
            go->GetComponent<BulletController>()->PrepareSpawn();
        }
        else
            go = &GameObject::Create("Effect");
        spawned.push_back({type, go, Time::FrameCount()});
        return go;
    }
    // Switches the bullet off without destroying it or handing it out again, so pointers taken
    // from the list stay readable after the bullet's life has ended.
    void ReturnToPool(BulletController& bullet) override { bullet.GetGameObject().SetActive(false); }

    // Built afresh on each call, in spawn order and without the effects. Index 0 is therefore the
    // first bullet since the list was last cleared, and back() the latest.
    std::vector<BulletController*> Bullets() const
    {
        std::vector<BulletController*> out;
        for (const Spawned& s : spawned)
            if (Shooters::IsPlayerBullet(s.type))
                out.push_back(s.object->GetComponent<BulletController>());
        return out;
    }
    int Count(Pool::PoolItemType type) const
    {
        int n = 0;
        for (const Spawned& s : spawned)
            n += s.type == type ? 1 : 0;
        return n;
    }

    bool hasBullets = true;
    std::vector<Spawned> spawned;
};

// Events keep their order, while misses are just counted, because they arrive long after the shot
// and would blur the started and performed sequence.
struct Recorded
{
    std::vector<std::string> events;
    int missed = 0;
};

// Members are destroyed in reverse order: the shooter goes before the pool and the world it works
// with. The destructor body runs earlier still, so the global pool pointer is cleared before the
// pool itself dies.
class DirectShooterTest : public ::testing::Test
{
  protected:
    DirectShooterTest()
    {
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
        Bullets::IBulletPool::SetCurrent(&pool);
        GlobalSettings::SetWeaponConfig(
            Resources::Load<Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig"));
        Random::InitState(7);
        // Played sounds and recorded pulses outlive a test, so both lists are emptied here; the
        // tests compare their exact counts.
        Audio::ClearPlayed();
        Haptics::ClearRecorded();
    }
    ~DirectShooterTest() override
    {
        Bullets::IBulletPool::SetCurrent(nullptr);
        GlobalSettings::BoosterWeaponId = -1;
        GlobalSettings::SetWeaponConfig(nullptr);
        // The slow motion test leaves the scale at 0.5, and without this reset later tests would
        // need twice the frames for the same game time.
        Time::SetTimeScale(1.0f);
    }

    /// A weapon at the origin with its muzzle there too, aiming along +Z.
    WeaponData& Weapon(int burstCount, float burstRate, float shootRate = 0.0f, float dispersion = 0.2f)
    {
        // The bad tuning test finds its log lines by this object name, so the two must change
        // together.
        GameObject& go = GameObject::Create("TestGun");
        WeaponData& weapon = go.AddComponent<WeaponData>();
        // Values go in through the setters, not through content loading, which lets a test pass
        // figures the loader would reject, such as a burst of 0. With a burst rate of 0 the
        // bullets all leave in the same frame.
        weapon.SetBurst(burstCount, burstRate);
        weapon.SetShootRate(shootRate);
        weapon.SetDispersion(dispersion);
        weapon.SetBulletSpeed(50.0f);
        return weapon;
    }

    // The fixture owns the shooter, and each call replaces the last one, so a reference returned
    // earlier is dead after the next call. A replacement also starts its count of pulls from the
    // beginning.
    DirectShooter& Shooter(WeaponData& weapon, float shootDelay = 0.0f)
    {
        DirectShooterInitializer init;
        init.IsInfinite = true;
        init.ShootDelay = shootDelay;
        shooter = std::make_unique<DirectShooter>(init, weapon);
        shooter->ShotStarted.AddListener([this] { recorded.events.push_back("started"); });
        // The number after the @ is how many bullets the pool has given out in total at that
        // moment, not for this pull alone. It shows whether the event came before or after the
        // last bullet.
        shooter->ShotPerformed.AddListener(
            [this] { recorded.events.push_back("performed@" + std::to_string(pool.Bullets().size())); });
        shooter->ShotMissed.AddListener([this] { ++recorded.missed; });
        return *shooter;
    }

    static RaycastHit At(Vector3 point)
    {
        RaycastHit hit;
        hit.point = point;
        return hit;
    }

    /// Frames as the game controller runs them: the engine frame, then the current shooter.
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The engine frame goes first so that Update sees the advanced clock. Three passes are
            // 3 / 60 = 0.05 s of game time at normal speed.
            game.RunFrames(1);
            shooter->Update();
        }
    }

    Testing::HeadlessGame game;
    ShooterRecordingPool pool;
    std::unique_ptr<DirectShooter> shooter;
    Recorded recorded;
};

// Dropping the length matters because a deviated bullet is not scaled back to the exact weapon
// speed, so raw velocities would differ in more than direction.
Vector3 Direction(const BulletController& bullet)
{
    return bullet.Velocity().Normalized();
}

TEST_F(DirectShooterTest, ShotgunFiresEveryPelletInTheTapFrameWithOneFlashSoundAndStrongPulse)
{
    GlobalSettings::BoosterWeaponId = 6; // a shotgun trial
    const float dispersion = 0.3f;
    // A burst of six with no spacing has to leave inside Shoot itself; this test runs no frame
    // after the tap, so a pellet put off to a later Update would be missing.
    DirectShooter& gun = Shooter(Weapon(6, 0.0f, 0.0f, dispersion));
    const Vector3 target{0, 0, 20};

    gun.Shoot(At(target));

    const std::vector<BulletController*> bullets = pool.Bullets();
    ASSERT_EQ(bullets.size(), 6u);
    // The first pellet of an exact-aim pull (every pull with the default rate) flies dead on; the
    // others deviate by at most the dispersion, unrenormalised.
    EXPECT_NEAR((bullets[0]->Velocity() - Vector3{0, 0, 50}).Magnitude(), 0.0f, 1e-3f);
    int spread = 0;
    for (size_t i = 1; i < bullets.size(); ++i)
    {
        // Dividing by the weapon's speed of 50 and taking away the unit aim leaves the bare
        // deviation, which can be held against the dispersion directly.
        const Vector3 offset = bullets[i]->Velocity() / 50.0f - Vector3{0, 0, 1};
        EXPECT_LE(offset.Magnitude(), dispersion + 1e-4f) << i;
        // The upper bound alone would also pass if no pellet strayed, so those that really left
        // the aim are counted as well.
        spread += offset.Magnitude() > 1e-4f ? 1 : 0;
    }
    EXPECT_EQ(spread, 5);
    // Pellets that leave together share one flash, shell, sound and pulse. The automatic burst
    // below gets a set for each bullet instead.
    EXPECT_EQ(pool.Count(Pool::PoolItemType::PlayerPistolShootEffect), 1);
    EXPECT_EQ(pool.Count(Pool::PoolItemType::PlayerPistolBulletShell), 1);
    ASSERT_EQ(Audio::PlayedCount(), 1);
    EXPECT_EQ(Audio::Played(0).clip, AudioClips::Find("ShotgunShot"));
    ASSERT_EQ(Haptics::RecordedCount(), 1);
    EXPECT_FLOAT_EQ(Haptics::Recorded(0).intensity, 0.7f);
    EXPECT_FLOAT_EQ(Haptics::Recorded(0).sharpness, 0.0f);
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"started", "performed@6"}));
}

TEST_F(DirectShooterTest, AutomaticBurstSpacesBulletsInGameTimeWithEffectsForEach)
{
    GlobalSettings::BoosterWeaponId = 3; // an automatic trial
    DirectShooter& gun = Shooter(Weapon(3, 0.1f));

    gun.Shoot(At({0, 0, 20}));
    ASSERT_EQ(pool.Bullets().size(), 1u); // the first leaves at once
    // No frame has run since the tap, so whichever entry comes first, bullet or effect, carries
    // the first bullet's frame.
    const int first = pool.spawned[0].frame;
    Step(30);

    std::vector<int> frames;
    for (const ShooterRecordingPool::Spawned& s : pool.spawned)
        if (Shooters::IsPlayerBullet(s.type))
            frames.push_back(s.frame - first);
    // 0.1 s at 60 frames a second: 6 frames apart.
    EXPECT_EQ(frames, (std::vector<int>{0, 6, 12}));
    const std::vector<BulletController*> bullets = pool.Bullets();
    EXPECT_NEAR((Direction(*bullets[0]) - Vector3{0, 0, 1}).Magnitude(), 0.0f, 1e-3f);
    EXPECT_GT((Direction(*bullets[1]) - Vector3{0, 0, 1}).Magnitude(), 1e-4f);
    EXPECT_GT((Direction(*bullets[2]) - Vector3{0, 0, 1}).Magnitude(), 1e-4f);
    EXPECT_EQ(pool.Count(Pool::PoolItemType::PlayerPistolShootEffect), 3);
    ASSERT_EQ(Audio::PlayedCount(), 3);
    EXPECT_EQ(Audio::Played(2).clip, AudioClips::Find("AutomaticShot"));
    ASSERT_EQ(Haptics::RecordedCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Haptics::Recorded(i).intensity, 0.6f);
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"started", "performed@3"}));
}

TEST_F(DirectShooterTest, SlowMotionStretchesTheDelayAndTheBurst)
{
    DirectShooter& gun = Shooter(Weapon(3, 0.1f), 0.1f);
    Time::SetTimeScale(0.5f);

    gun.Shoot(At({0, 0, 20}));
    // Frames advance in Step and not in Shoot, so reading the count after the tap still gives the
    // frame of the tap.
    const int tap = Time::FrameCount();
    // 60 frames leave room for the last bullet at 36 and for one more slowed spacing of 12 before
    // performed is checked.
    Step(60);

    // Half speed: the 0.1 s delay and the 0.1 s spacing each take 12 frames instead of 6.
    std::vector<int> frames;
    for (const ShooterRecordingPool::Spawned& s : pool.spawned)
        if (Shooters::IsPlayerBullet(s.type))
            frames.push_back(s.frame - tap);
    EXPECT_EQ(frames, (std::vector<int>{12, 24, 36}));
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"started", "performed@3"}));
}

TEST_F(DirectShooterTest, ShotStartsAfterTheDelayAndIsPerformedAfterTheLastBullet)
{
    DirectShooter& gun = Shooter(Weapon(2, 0.1f), 0.05f);

    gun.Shoot(At({0, 0, 20}));
    EXPECT_TRUE(recorded.events.empty());
    EXPECT_TRUE(pool.Bullets().empty());
    Step(2);
    EXPECT_TRUE(recorded.events.empty());
    Step(1); // 0.05 s
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"started"}));
    EXPECT_EQ(pool.Bullets().size(), 1u);
    // The second bullet leaves at frame 3 + 6 = 9, yet performed is still absent. It comes within
    // the next 6 frames, so a listener must not take the last bullet's spawn for the end of the
    // shot.
    Step(6);
    EXPECT_EQ(pool.Bullets().size(), 2u);
    EXPECT_EQ(recorded.events.size(), 1u);
    Step(6);
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"started", "performed@2"}));
    EXPECT_EQ(gun.PendingShots(), 0);
}

TEST_F(DirectShooterTest, TapsWithinTheShootRateFireNothing)
{
    DirectShooter& gun = Shooter(Weapon(1, 0.0f, 0.5f));
    // 40 frames are 0.67 s, more than the 0.5 s rate, so the first tap cannot be refused because
    // the shooter is new.
    Step(40); // past the rate since the shooter was made

    gun.Shoot(At({0, 0, 20}));
    Step(10);
    gun.Shoot(At({0, 0, 20}));
    Step(10);
    gun.Shoot(At({0, 0, 20})); // 20 frames = 0.33 s after the first
    EXPECT_EQ(pool.Bullets().size(), 1u);
    EXPECT_EQ(gun.ShotsMade(), 1);
    // The two events are the started and performed of the one accepted pull; refused taps raise
    // neither.
    EXPECT_EQ(recorded.events.size(), 2u);
    // The last tap comes 31 frames after the accepted one but just 11 after the latest refused
    // one. It fires, which shows that a refused tap does not restart the wait.
    Step(11);
    gun.Shoot(At({0, 0, 20})); // 0.52 s after the first
    EXPECT_EQ(pool.Bullets().size(), 2u);
    EXPECT_EQ(gun.ShotsMade(), 2);
}

TEST_F(DirectShooterTest, ExactAimRateChoosesWhichPullsStartDeadOn)
{
    struct Case
    {
        int rate;
        std::vector<bool> exact; // first bullet of pulls 1..4
    };
    // Rate 1 aims each pull exactly, rate 2 aims the second and fourth, and rate 0 aims none. The
    // pattern is counted from a shooter's first pull, so each rate needs a new shooter.
    const Case cases[] = {
        {1, {true, true, true, true}}, {2, {false, true, false, true}}, {0, {false, false, false, false}}};
    for (const Case& c : cases)
    {
        pool.spawned.clear();
        WeaponData& weapon = Weapon(1, 0.0f);
        weapon.SetFirstShotInTapDirectionRate(c.rate);
        DirectShooter& gun = Shooter(weapon);
        std::vector<bool> exact;
        for (int pull = 0; pull < 4; ++pull)
        {
            gun.Shoot(At({0, 0, 20}));
            // With one bullet a burst and no delay, the bullet is in the list as soon as Shoot
            // returns, so the last entry belongs to this pull.
            exact.push_back((Direction(*pool.Bullets().back()) - Vector3{0, 0, 1}).Magnitude() < 1e-4f);
        }
        EXPECT_EQ(exact, c.exact) << "rate " << c.rate;
    }
}

TEST_F(DirectShooterTest, MissReportComesOncePerPullAfterAllItsBulletsDieAndOnlyWhenNoneHit)
{
    // The analytics counters are shared by the whole process, so they are reset before being
    // compared with an exact number at the end.
    Analytics::LogAnalytics::ResetLevelCounters();
    DirectShooter& gun = Shooter(Weapon(3, 0.0f));

    gun.Shoot(At({0, 0, 20})); // all three fly into nothing
    // 30 frames are 0.5 s, half of a bullet's life; the 40 that follow bring the total to 70,
    // about 1.17 s. The 60 after that show the report is not repeated.
    Step(30);
    EXPECT_EQ(recorded.missed, 0); // still flying
    Step(40);                      // past their one-second life
    EXPECT_EQ(recorded.missed, 1);
    Step(60);
    EXPECT_EQ(recorded.missed, 1);

    gun.Shoot(At({0, 0, 20}));
    // One hit among three is enough to withhold the report for the whole pull, although the other
    // two bullets still fly out their lives.
    pool.Bullets().back()->SetMiss(false); // one pellet hit something
    Step(120);
    EXPECT_EQ(recorded.missed, 1);
    // Counts both pulls, the one that missed and the one that hit, even though their bullets are
    // long gone.
    EXPECT_EQ(gun.BurstCount(), 2);
    // The analytics see the same one miss, in the level's and the chunk's counts.
    EXPECT_EQ(Analytics::LogAnalytics::LevelCounters().shotsMissed, 1);
    EXPECT_EQ(Analytics::LogAnalytics::ChunkCounters().shotsMissed, 1);
}

TEST_F(DirectShooterTest, NoPoolBulletIsLoggedOnceAndTheShotStillCompletes)
{
    pool.hasBullets = false;
    // Capturing starts before the shooter exists, so a complaint made while it is being built
    // would be counted too.
    LogCapture log;
    DirectShooter& gun = Shooter(Weapon(3, 0.0f));

    gun.Shoot(At({0, 0, 20}));
    Step(1);
    gun.Shoot(At({0, 0, 20}));
    Step(120);

    int lines = 0;
    for (const LogCapture::Line& line : log.Lines())
        lines += line.text.find("_bulletPrefab") != std::string::npos ? 1 : 0;
    // Two pulls of three bullets ask the pool in vain up to six times, but the shooter complains
    // once in its life, not once per pull or per bullet.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"started", "performed@0", "started", "performed@0"}));
    // A pull with no bullet hit nothing, but neither did it miss anything.
    EXPECT_EQ(recorded.missed, 2);
}

TEST_F(DirectShooterTest, BadTuningSetInCodeIsLoggedOnceAndPlayedSafely)
{
    LogCapture log;
    WeaponData& weapon = Weapon(0, 0.0f, -1.0f);
    DirectShooter& gun = Shooter(weapon);

    gun.Shoot(At({0, 0, 20}));
    // Fired in the same frame as the first tap. It still goes through, because a negative shoot
    // rate is played as no wait at all.
    gun.Shoot(At({0, 0, 20}));

    EXPECT_TRUE(log.Contains("_burstCount", LogLevel::Error));
    EXPECT_TRUE(log.Contains("_shootRate", LogLevel::Error));
    int lines = 0;
    for (const LogCapture::Line& line : log.Lines())
        lines += line.text.find("TestGun") != std::string::npos ? 1 : 0;
    // One line for each of the two bad fields; the second pull must not repeat them.
    EXPECT_EQ(lines, 2);
    // Played as one bullet a pull with no wait between pulls.
    EXPECT_EQ(pool.Bullets().size(), 2u);
}

TEST_F(DirectShooterTest, ShowPersistsTheBombOnlyWithExplosionsAndAGoneWeaponFiresNothing)
{
    // Starts from a known id, so the check on the quiet shooter does not depend on what an earlier
    // test stored.
    Var::SetBombInfoId(1);
    WeaponData& weapon = Weapon(1, 0.0f);
    DirectShooterInitializer init;
    init.IsInfinite = true;
    init.BombConfigIndex = 5;
    DirectShooter quiet(init, weapon);
    quiet.Show();
    EXPECT_EQ(Var::BombInfoId(), 1);
    // The flag is the one thing changed between the two shooters, so the differing stored id can
    // be put down to it.
    init.ExplosionsEnabled = true;
    DirectShooter loud(init, weapon);
    loud.Show();
    EXPECT_EQ(Var::BombInfoId(), 5);

    // The pull that was under way when the model went is dropped with it.
    DirectShooter& gun = Shooter(weapon, 0.1f);
    // The 0.1 s delay keeps this pull pending for 6 frames, so the weapon is destroyed while a
    // shot is still on its way.
    gun.Shoot(At({0, 0, 20}));
    SceneManager::DestroyImmediate(weapon.GetGameObject());
    LogCapture log;
    gun.Shoot(At({0, 0, 20}));
    gun.Shoot(At({0, 0, 20}));
    // Runs well past the delay, so the pending pull would have fired by now if it had survived.
    // That pull and the two later taps together may log just one line.
    Step(30);
    EXPECT_TRUE(pool.Bullets().empty());
    int lines = 0;
    for (const LogCapture::Line& line : log.Lines())
        lines += line.text.find("weapon model is gone") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(DirectShooterTest, CharacterTurnsHalfwayTowardTheShotHoldsAndTurnsBackToTheWayItWasPlaced)
{
    // Standing square, and seated sideways as the player is in the helicopter.
    for (const float rest : {0.0f, 90.0f})
    {
        SCOPED_TRACE(rest);
        GameObject& character = GameObject::Create("Character");
        character.GetTransform().SetLocalRotation(Quaternion::Euler(0, rest, 0));
        WeaponData& weapon = Weapon(1, 0.0f);
        DirectShooterInitializer init;
        init.IsInfinite = true;
        init.ShootAnimationDelay = 0.1f;
        init.ShootAnimationWaitTime = 0.2f;
        init.ShootAnimationResetTime = 0.1f;
        // Built here and not through the fixture's helper, because it needs the character's
        // transform. The test advances engine frames alone and never calls this shooter's Update,
        // so the turning must not depend on it.
        DirectShooter gun(init, weapon, &character.GetTransform());

        game.RunFrames(60);         // past the shoot rate
        gun.Shoot(At({20, 0, 20})); // 45 degrees to the right
        game.RunFrames(12);         // turned, holding
        // Halfway between the resting angle and the shot's 45 degrees: 22.5 when standing square,
        // 67.5 when seated at 90. The second case fails if the turn is measured from zero instead
        // of from the rest.
        EXPECT_NEAR(character.GetTransform().LocalEulerAngles().y, (45.0f + rest) * 0.5f, 0.5f);
        game.RunFrames(30);
        // Compares whole rotations, which avoids trouble with Euler angles that describe the same
        // pose by different numbers, such as 0 and 360.
        EXPECT_NEAR(Quaternion::Angle(character.GetTransform().LocalRotation(), Quaternion::Euler(0, rest, 0)), 0.0f,
                    0.1f);
    }
}

TEST_F(DirectShooterTest, FlashSitsOnTheMuzzleAndRecoilKicksTheCameraHolderAndReturns)
{
    GameObject& holder = GameObject::Create("CameraHolder");
    WeaponData& weapon = Weapon(1, 0.0f);
    GameObject& muzzle = GameObject::Create("Muzzle", &weapon.GetTransform());
    // The muzzle is set 0.3 ahead of the weapon, so a bullet that started from the weapon's own
    // position would show up as z = 0 in the check below.
    muzzle.GetTransform().SetLocalPosition({0, 0, 0.3f});
    weapon.SetShootPoint(&muzzle.GetTransform());
    weapon.SetCameraParent(&holder.GetTransform());
    weapon.SetShake(0.05f, 0.1f, 0.1f);
    DirectShooter& gun = Shooter(weapon);

    gun.Shoot(At({0, 0, 20}));

    ASSERT_EQ(pool.Count(Pool::PoolItemType::PlayerPistolShootEffect), 1);
    for (const ShooterRecordingPool::Spawned& s : pool.spawned)
    {
        if (s.type == Pool::PoolItemType::PlayerPistolShootEffect)
        {
            EXPECT_EQ(s.object->GetTransform().Parent(), &muzzle.GetTransform());
        }
    }
    EXPECT_NEAR(pool.Bullets()[0]->GetTransform().Position().z, 0.3f, 1e-4f);
    // Sampled twice: after 2 frames the holder must be below its rest position, and 30 frames
    // later back at it. The second check would pass alone if there were no recoil.
    Step(2);
    EXPECT_LT(holder.GetTransform().LocalPosition().y, 0.0f);
    Step(30);
    EXPECT_NEAR(holder.GetTransform().LocalPosition().Magnitude(), 0.0f, 1e-4f);
}

/// Weapon prefab content with one field replaced.
std::string LoadWeaponError(const std::string& field, const std::string& value)
{
    // The value is pasted in as raw JSON, so a string has to bring its own quotes, while a number
    // goes in bare. For _shootRate and -0.1 the component ends with "_shootRate": -0.1.
    const std::string text =
        R"({"name": "Gun", "components": [{"type": "WeaponData", ")" + field + "\": " + value + "}]}";
    const Json json = Json::parse(text);
    try
    {
        // Loading and instantiating share one try block, so a bad field is caught whichever of the
        // two steps rejects it. Other kinds of exception are not caught here and fail the test.
        auto prefab = AssetLoader<Prefab>::Load(AssetSource{"Prefabs/Weapons/Gun", "Prefabs/Weapons/Gun.json", json});
        Instantiate(prefab);
    }
    catch (const ContentError& e)
    {
        return e.what();
    }
    return {};
}

TEST_F(DirectShooterTest, WeaponContentOutOfRangeNamesFileAndField)
{
    struct Case
    {
        const char* field;
        const char* value;
    };
    // Several of these sit right at the edge of the accepted values below: a burst of 0 fails and
    // 1 passes, a shoot rate of -0.1 fails and 0 passes. A negative _burstRate, by contrast, is
    // accepted.
    const Case bad[] = {{"_shootRate", "-0.1"},        {"_burstCount", "0"},  {"_bulletPrefab", "\"BulletHit\""},
                        {"_normalDistributionN", "0"}, {"_dispersion", "-1"}, {"_firstShotInTapDirectionRate", "-1"}};
    for (const Case& c : bad)
    {
        const std::string error = LoadWeaponError(c.field, c.value);
        EXPECT_NE(error.find("Prefabs/Weapons/Gun.json"), std::string::npos) << c.field << ": " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.field << ": " << error;
    }
    const Case good[] = {{"_shootRate", "0"},
                         {"_burstCount", "1"},
                         {"_bulletPrefab", "\"PlayerShotgunBullet\""},
                         {"_burstRate", "-1"},
                         {"_firstShotInTapDirectionRate", "0"}};
    for (const Case& c : good)
        EXPECT_EQ(LoadWeaponError(c.field, c.value), "") << c.field;
}

} // namespace

namespace
{

// Installs no bullet pool: the bullets are made by hand, so a test can put each one into the exact
// state it needs.
class WeaponBurstTest : public ::testing::Test
{
  protected:
    WeaponBurstTest()
    {
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
    }

    // PrepareSpawn comes before Init, as when the recording pool hands a bullet to a shooter.
    static BulletController& Bullet()
    {
        GameObject& go = Instantiate(Resources::Load<Prefab>("Prefabs/Bullets/Bullet"));
        auto* bullet = go.GetComponent<BulletController>();
        bullet->PrepareSpawn();
        bullet->Init({0, 0, 10}, 1.0f);
        return *bullet;
    }

    Testing::HeadlessGame game;
};

TEST_F(WeaponBurstTest, WaitsForCompletionAndCountsPooledOrReusedBulletsAsDead)
{
    int missed = 0;
    Shooters::WeaponBurst burst([&] { ++missed; });
    BulletController& timedOut = Bullet();
    BulletController& reused = Bullet();
    burst.AddBullet(timedOut);
    burst.AddBullet(reused);
    game.RunFrames(2);
    burst.Update();

    // Back in the pool after flying out its life, without ever dying.
    timedOut.GetGameObject().SetActive(false);
    // Returned and handed out again for a later pull within one frame.
    reused.PrepareSpawn();
    // Both bullets count as dead from here, but the burst may still be given more, so it has to
    // stay alive and silent. The reused one was never switched off, so checking for inactive
    // objects alone would take it for this burst's living bullet.
    burst.Update();
    EXPECT_EQ(missed, 0); // not complete yet
    EXPECT_TRUE(burst.IsAlive());

    // Complete says that no more bullets will come, which allows the miss to be reported. The
    // second Update after it shows that a finished burst does not report again.
    burst.Complete();
    burst.Update();
    burst.Update();
    EXPECT_EQ(missed, 1);
    EXPECT_FALSE(burst.IsAlive());
}

} // namespace
