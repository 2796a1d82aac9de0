/*
 * Fires single blasts through a real manager in a headless game and checks what they do to
 * barrels, loose bodies, characters, targets, sound, haptics, fire and the camera. The fixture's
 * helpers build the scene first; Floor() fills the list that Manager() hands to the manager, so
 * floors are made before it. ExplodeExplosive() then marks, throws and notifies at once, and those
 * results can be read straight after the call. Pushes, chained barrels and the camera shake need
 * frames to run before they show. Thrown characters are collected by a listener on
 * RagdollExploded, while pool, audio, haptics and analytics are read from their own shared
 * records.
 */
#include "Analytics/LogAnalytics.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Haptics/Haptics.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Explosions/ExplosionManager.h"
#include "Game/Explosive.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/IExplosionTarget.h"
#include "Game/Layers.h"
#include "Game/PatternController.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Support/HeadlessGame.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Game;
using Game::Explosions::ExplosionManager;
using Game::Explosions::FloorBand;

namespace
{

/// A character whose life the test decides; the blast goes through the real KillableRagdoll.
class BlastTestCharacter final : public Ragdoll::KillableRagdoll
{
  public:
    // Writes the inherited flag directly. Character() calls this right after adding the component,
    // so a new character counts as living and can be killed by the blast.
    void SetAlive() { _isAlive = true; }
};

/// Records the blasts handed to it.
class TestTarget final : public Component, public IExplosionTarget
{
  public:
    struct Blast
    {
        Vector3 position;
        float effectiveRadius;
        float explosionRadius;
        float force;
    };
    void Explode(Vector3 position, float effectiveRadius, float explosionRadius, float force) override
    {
        // Keeps the arguments in call order, so a test can check how often the target was called
        // as well as with which values.
        blasts.push_back({position, effectiveRadius, explosionRadius, force});
    }
    bool WantsUpdates() const override { return false; }
    std::vector<Blast> blasts;
};

// One RagdollExploded event as the listener in Manager() received it. The ragdoll pointer is not
// owned and serves only to compare identity, since a test may destroy the character later.
struct Thrown
{
    const Ragdoll::KillableRagdoll* ragdoll;
    float impulse;
    Vector3 direction;
};

/// The remote record for the test's lifetime: the shipped defaults, editable through `->`.
class RemoteRecord
{
  public:
    RemoteRecord()
    {
        auto source = std::make_unique<Testing::RemoteConfigTestSource>();
        source->config = RemoteConfigWrapper::LocalConfig();
        // The plain pointer is taken before ownership moves into the wrapper. It is valid for as
        // long as the wrapper keeps this source, which the destructor ends by installing null.
        _source = source.get();
        RemoteConfigWrapper::SetSource(std::move(source));
    }
    ~RemoteRecord() { RemoteConfigWrapper::SetSource(nullptr); }
    // A copy would share the source pointer, and the first of the two to be destroyed would
    // uninstall the source under the other.
    RemoteRecord(const RemoteRecord&) = delete;
    RemoteRecord& operator=(const RemoteRecord&) = delete;
    Game::Configs::OrbikGameConfig* operator->() { return &_source->config; }

  private:
    Testing::RemoteConfigTestSource* _source = nullptr;
};

/// Sets a content field the way a prefab would.
void SetField(Component& component, const char* type, const char* field, const Json& value)
{
    const ComponentType* registered = ComponentRegistry::Find(type);
    // A fatal assertion leaves only this helper, not the calling test. An unknown name is
    // reported, and the test then runs on with the field unchanged.
    ASSERT_NE(registered, nullptr) << type;
    const ComponentField* f = registered->FindField(field);
    ASSERT_NE(f, nullptr) << field;
    // The value goes through the registered reader as JSON, so fields without a setter can be
    // written, and an effect can be given by name as content does.
    f->Read(component, value);
}

class ExplosionManagerTest : public ::testing::Test
{
  protected:
    ExplosionManagerTest()
    {
        AudioMixer::Reset();
        Engine::Audio::ClearPlayed();
        Haptics::Reset();
        // The configuration is static and is installed before the PoolManager is constructed; the
        // destructor clears it once the pool is gone.
        Pool::PoolManager::SetPoolConfig(Resources::Load<Pool::PoolConfig>(Pool::PoolConfig::ResourcePath));
        _pool = std::make_unique<Pool::PoolManager>();
        Game::Audio::AudioManager::Create();
    }
    // Takes things down in the reverse order of use: the manager goes before the pool it spawns
    // from, and the pool is shut down before it is freed. The shared recorders are reset last, so
    // nothing leaks into the next test.
    ~ExplosionManagerTest() override
    {
        _manager.reset();
        _pool->DeInit();
        _pool.reset();
        Pool::PoolManager::SetPoolConfig(nullptr);
        Haptics::Reset();
        AudioMixer::Reset();
    }

    /// A chunk of the level: its bottom at `y`, `height` tall.
    PatternController& Floor(float y, float height)
    {
        GameObject& go = GameObject::Create("Floor");
        go.GetTransform().SetPosition({0, y, 0});
        // Far off to the side, so the chunk measures itself as `height` tall and no blast finds it.
        GameObject& measure = GameObject::Create("Extent", &go.GetTransform());
        // The box is centred half its height above the chunk, so it spans y to y + height.
        // Floor(4, 5) puts the centre at 6.5 and covers 4 to 9.
        measure.GetTransform().SetPosition({100, y + height * 0.5f, 0});
        measure.AddComponent<BoxCollider>().SetSize({1, height, 1});
        auto& pattern = go.AddComponent<PatternController>();
        pattern.ySize = height;
        // Manager() passes this list on in creation order, so the floors belong before that call.
        _floors.push_back(&pattern);
        return pattern;
    }

    /// A slab for things to stand on, its top at `y`.
    static GameObject& Slab(float y, bool taggedFloor = true)
    {
        GameObject& go = GameObject::Create("Slab");
        go.SetLayer(Layers::Hard);
        if (taggedFloor)
            go.SetTag("Floor");
        // The box is 0.4 tall and centred on its object, so lowering the object by 0.2 puts the
        // top at y.
        go.GetTransform().SetPosition({0, y - 0.2f, 0});
        go.AddComponent<BoxCollider>().SetSize({30, 0.4f, 30});
        return go;
    }

    /// A barrel whose collider's centre is `center`; floating unless `gravity`.
    static Explosive& Barrel(Vector3 center, float radius = 3.0f, float force = 500.0f, float delay = 0.25f,
                             bool kinematic = false, bool gravity = false)
    {
        GameObject& go = GameObject::Create("Barrel");
        go.SetLayer(Layers::Explosive);
        go.GetTransform().SetPosition(center);
        auto& body = go.AddComponent<Rigidbody>();
        body.SetMass(30.0f);
        body.SetIsKinematic(kinematic);
        body.SetUseGravity(gravity);
        auto& capsule = go.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.3f);
        // The lower end lies 0.45 below the centre, which is why barrels meant to rest on a slab
        // at height 0 are created at y 0.45.
        capsule.SetHeight(0.9f);
        auto& explosive = go.AddComponent<Explosive>();
        SetField(explosive, "Explosive", "_explosionRadius", radius);
        SetField(explosive, "Explosive", "_explosionForce", force);
        SetField(explosive, "Explosive", "_nextExplosionDelay", delay);
        return explosive;
    }

    /// A loose box that floats until something pushes it.
    static Rigidbody& Box(Vector3 center, bool kinematic = false)
    {
        GameObject& go = GameObject::Create("Box");
        go.GetTransform().SetPosition(center);
        auto& body = go.AddComponent<Rigidbody>();
        body.SetIsKinematic(kinematic);
        // Without gravity, the velocity a test reads comes from the blast and not from falling.
        body.SetUseGravity(false);
        go.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        return body;
    }

    /// A character on `layer` with its collider on a child bone centred at `center`.
    static BlastTestCharacter& Character(Vector3 center, int layer = Layers::Enemy, bool tagged = true)
    {
        GameObject& root = GameObject::Create("Character");
        if (tagged)
            root.SetTag("KillableRagdoll");
        auto& character = root.AddComponent<BlastTestCharacter>();
        character.SetAlive();
        // The tag and the ragdoll sit on the root but the collider sits on this child, so a blast
        // that finds the collider still has to get from the bone to its character.
        GameObject& bone = GameObject::Create("Pelvis", &root.GetTransform());
        bone.SetLayer(layer);
        // Only the bone is moved; the root stays at the origin. The distances the tests expect
        // therefore run to the bone, not to the root.
        bone.GetTransform().SetPosition(center);
        bone.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        return character;
    }

    // Builds a manager over the floors made so far and subscribes the listener that fills
    // `thrown`. A second call replaces the first manager, and chained barrels that one was still
    // waiting for are dropped with it, so a test that follows a chain calls this once.
    ExplosionManager& Manager(Engine::Camera* camera = nullptr)
    {
        _manager = std::make_unique<ExplosionManager>(camera, _floors);
        _manager->RagdollExploded.AddListener(
            [this](Ragdoll::KillableRagdoll& ragdoll, float impulse, Vector3 direction) {
                thrown.push_back({&ragdoll, impulse, direction});
            });
        return *_manager;
    }

    // Counts the sounds recorded under this clip name since the last ClearPlayed(). Entries
    // without a clip are skipped before their name is read.
    static int PlayedCount(const char* clip)
    {
        int count = 0;
        for (int i = 0; i < Engine::Audio::PlayedCount(); ++i)
            if (Engine::Audio::Played(i).clip && Engine::Audio::Played(i).clip->Name() == clip)
                ++count;
        return count;
    }

    // Declared first, so it is constructed before the other members and destroyed after them; the
    // pool and the manager never outlive the game.
    Testing::HeadlessGame game;
    std::vector<PatternController*> _floors;
    std::unique_ptr<Pool::PoolManager> _pool;
    std::unique_ptr<ExplosionManager> _manager;
    std::vector<Thrown> thrown;
};

} // namespace

TEST_F(ExplosionManagerTest, TheFloorBandIsTheHighestChunkWhoseBottomIsBelowTheHeight)
{
    Floor(0.0f, 4.0f);
    Floor(4.0f, 5.0f);
    Floor(9.0f, 3.0f);
    const ExplosionManager& manager = Manager();
    struct Case
    {
        float y;
        FloorBand band;
    };
    // The comparison is strict. At 4.0 the chunk starting at 4 does not count yet, so the band is
    // still {4, 0}; at 4.01 it becomes {9, 4}. At 0 and below no chunk qualifies and the band is
    // {0, 0}, while 50 is above everything and keeps the highest chunk, {12, 9}.
    for (const Case& c : {Case{-2.0f, {0, 0}}, Case{0.0f, {0, 0}}, Case{0.5f, {4, 0}}, Case{4.0f, {4, 0}},
                          Case{4.01f, {9, 4}}, Case{11.9f, {12, 9}}, Case{50.0f, {12, 9}}})
    {
        const FloorBand band = manager.GetPatternLimit(c.y);
        EXPECT_FLOAT_EQ(band.top, c.band.top) << c.y;
        EXPECT_FLOAT_EQ(band.bottom, c.band.bottom) << c.y;
    }
}

TEST_F(ExplosionManagerTest, ACharacterIsThrownWithAnImpulseFallingOffWithTheSquareOfDistancePlusOne)
{
    Floor(0.0f, 6.0f);
    struct Case
    {
        float distance;
        float expected;
        int layer;
    };
    constexpr float force = 800.0f;
    // A tenth of the force is divided by (distance + 1) squared. With force 800 that gives 80 at
    // distance 0, 80 / 4 = 20 at distance 1, and 80 / 12.25, about 6.53, at distance 2.5. The
    // added one keeps the division finite at the centre.
    for (const Case& c : {Case{0.0f, force * 0.1f, Layers::Enemy}, Case{1.0f, force * 0.1f / 4.0f, Layers::Hostage},
                          Case{2.5f, force * 0.1f / 12.25f, Layers::Enemy}})
    {
        SCOPED_TRACE(c.distance);
        thrown.clear();
        const Vector3 blast{0, 1, 0};
        Explosive& barrel = Barrel(blast, 4.0f, force, 0.25f, true);
        BlastTestCharacter& character = Character(blast + Vector3{c.distance, 0, 0}, c.layer);
        Manager().ExplodeExplosive(barrel);
        ASSERT_EQ(thrown.size(), 1u);
        EXPECT_EQ(thrown[0].ragdoll, &character);
        EXPECT_NEAR(thrown[0].impulse, c.expected, 1e-3f);
        // At distance 0 there is no direction to point in, so the zero vector is expected rather
        // than the result of a division by zero.
        const Vector3 direction = c.distance > 0 ? Vector3{1, 0, 0} : Vector3{};
        EXPECT_NEAR((thrown[0].direction - direction).Magnitude(), 0.0f, 1e-4f);
        EXPECT_TRUE(character.IsKilled()) << "a hostage caught in a blast dies of it, and so does an enemy";
        // The character is removed and a frame passes before the next case builds its own at the
        // same blast point, so the cases do not meet.
        Destroy(&character.GetGameObject());
        game.RunFrames(1);
    }
}

TEST_F(ExplosionManagerTest, OnlyLivingCharactersTaggedAsRagdollsAreThrown)
{
    Floor(0.0f, 6.0f);
    Explosive& barrel = Barrel({0, 1, 0}, 4.0f, 800.0f, 0.25f, true);
    // The three stand 1, 1 and 1.5 away, well inside the radius of 4, so distance cannot be the
    // reason that two of them are left out.
    BlastTestCharacter& untagged = Character({1, 1, 0}, Layers::Enemy, false);
    BlastTestCharacter& dead = Character({-1, 1, 0});
    // Killed before the manager and its listener exist, so this death cannot appear in `thrown`.
    dead.Shoot(10.0f, {}, {0, 0, 1}, nullptr, false);
    ASSERT_TRUE(dead.IsKilled());
    BlastTestCharacter& alive = Character({0, 1, 1.5f});
    Manager().ExplodeExplosive(barrel);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].ragdoll, &alive);
    EXPECT_FALSE(untagged.IsKilled());
}

TEST_F(ExplosionManagerTest, ABarrelOnAnotherFloorIsNeitherPushedNorSetOff)
{
    Floor(0.0f, 4.0f);
    Floor(4.0f, 4.0f);
    Explosive& first = Barrel({0, 0.85f, 0}, 4.5f);
    Explosive& sameFloor = Barrel({2, 0.85f, 0}, 4.5f);
    Explosive& above = Barrel({0, 4.45f, 0}, 4.5f); // 3.6 away, inside the radius
    Manager().ExplodeExplosive(first);
    // IsDestroyed() turns true as soon as a barrel joins the chain, but its object stays active
    // until its delay of 0.25 s is over. That leaves the two frames below to measure the push on
    // it.
    EXPECT_TRUE(sameFloor.IsDestroyed());
    EXPECT_FALSE(above.IsDestroyed());
    game.RunFrames(2);
    EXPECT_GT(sameFloor.GetComponent<Rigidbody>()->Velocity().x, 0.1f);
    EXPECT_NEAR(above.GetComponent<Rigidbody>()->Velocity().Magnitude(), 0.0f, 1e-4f);
    // Four times the default delay, so a barrel upstairs that had been queued by mistake would
    // have gone off by now.
    game.RunSeconds(1.0);
    EXPECT_TRUE(above.GetGameObject().ActiveSelf());
    EXPECT_FALSE(above.IsDestroyed());
}

TEST_F(ExplosionManagerTest, ABlastBelowEveryChunkReachesOnlyWhatLiesAtHeightZero)
{
    Floor(0.0f, 4.0f);
    // At height -2 no chunk bottom lies below the blast, so the band is (0, 0). The barrel at
    // height 0 is about 2.24 away and is reached; the one at -2 is only 1 away, yet lies outside
    // the band.
    Explosive& low = Barrel({0, -2, 0}, 4.0f, 500.0f, 0.25f, true);
    Explosive& atZero = Barrel({1, 0, 0}, 4.0f);
    Explosive& besideIt = Barrel({-1, -2, 0}, 4.0f);
    Manager().ExplodeExplosive(low);
    EXPECT_TRUE(atZero.IsDestroyed()) << "the band (0, 0) holds height 0";
    EXPECT_FALSE(besideIt.IsDestroyed());
}

TEST_F(ExplosionManagerTest, BarrelsInEachOthersRadiusChainAndEachGoesOffOnce)
{
    Floor(0.0f, 4.0f);
    Slab(0.0f);
    // The first sets off both; the second goes off while the third still waits in its radius.
    Explosive& first = Barrel({0, 0.45f, 0}, 3.0f, 500.0f, 0.25f, false, true);
    Explosive& second = Barrel({1.5f, 0.45f, 0}, 3.0f, 500.0f, 0.25f, false, true);
    Explosive& third = Barrel({-1.5f, 0.45f, 0}, 3.0f, 500.0f, 0.6f, false, true);
    game.RunFrames(3); // they settle on the slab
    // The counters are shared, so the test compares against the value before the blast instead of
    // assuming they start at zero.
    const int tntBefore = Analytics::LogAnalytics::LevelCounters().usedTnt;
    Manager().ExplodeExplosive(first);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_TRUE(third.IsDestroyed());
    EXPECT_TRUE(second.GetGameObject().ActiveSelf()) << "a chained barrel waits for its delay";

    // The delays are 0.25 s and 0.6 s from the first blast. After 0.2 s both barrels still wait,
    // after 0.3 s the second is gone, and after 0.7 s the third is gone too.
    game.RunSeconds(0.2);
    EXPECT_TRUE(second.GetGameObject().ActiveSelf());
    game.RunSeconds(0.1);
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_TRUE(third.GetGameObject().ActiveSelf());
    game.RunSeconds(0.4);
    EXPECT_FALSE(third.GetGameObject().ActiveSelf());
    game.RunSeconds(1.0);
    // The second and third are 3 apart, so the second blast reaches the third while it is already
    // marked. A barrel queued twice would make this 4; the extra second gives such a repeat time
    // to happen.
    EXPECT_EQ(Analytics::LogAnalytics::LevelCounters().usedTnt - tntBefore, 3);
    EXPECT_EQ(PlayedCount("ExplosionMedium"), 3);
}

TEST_F(ExplosionManagerTest, ABarrelLeftOutOfSequencesIsPushedButNeverSetOff)
{
    Floor(0.0f, 4.0f);
    Explosive& first = Barrel({0, 1, 0}, 3.0f);
    Explosive& loner = Barrel({1.5f, 1, 0}, 3.0f);
    SetField(loner, "Explosive", "_participateInSequences", false);
    Manager().ExplodeExplosive(first);
    // Twice the default delay of 0.25 s, so the barrel would have gone off by now had it been
    // queued.
    game.RunSeconds(0.5);
    EXPECT_FALSE(loner.IsDestroyed());
    EXPECT_TRUE(loner.GetGameObject().ActiveSelf());
    EXPECT_GT(loner.GetComponent<Rigidbody>()->Velocity().x, 0.1f);
}

TEST_F(ExplosionManagerTest, AKinematicBodyIsNotPushedButAnExplosiveOnItStillGoesOff)
{
    Floor(0.0f, 4.0f);
    Explosive& first = Barrel({0, 1, 0}, 3.0f);
    Explosive& bolted = Barrel({1.5f, 1, 0}, 3.0f, 500.0f, 0.25f, true);
    Rigidbody& fixedBox = Box({-1.5f, 1, 0}, true);
    Rigidbody& looseBox = Box({0, 1, 1.5f});
    Manager().ExplodeExplosive(first);
    EXPECT_TRUE(bolted.IsDestroyed());
    game.RunFrames(2);
    EXPECT_EQ(fixedBox.GetTransform().Position(), (Vector3{-1.5f, 1, 0}));
    EXPECT_EQ(bolted.GetTransform().Position(), (Vector3{1.5f, 1, 0}));
    // Box and blast centre are both at height 1, so a straight push away from the centre would
    // have no upward part. The upward speed checked below is lift that the blast adds.
    const Vector3 pushed = looseBox.Velocity();
    EXPECT_GT(pushed.z, 0.1f);
    EXPECT_GT(pushed.y, 0.0f) << "the blast lifts what it pushes";
    game.RunSeconds(0.5);
    EXPECT_FALSE(bolted.GetGameObject().ActiveSelf());
}

TEST_F(ExplosionManagerTest, ExplosionTargetsOfTheFloorGetTheBlastToHandleThemselves)
{
    Floor(0.0f, 4.0f);
    Floor(4.0f, 4.0f);
    Explosive& barrel = Barrel({0, 1, 0}, 4.0f, 700.0f, 0.25f, true);
    auto target = [](Vector3 at) -> TestTarget& {
        GameObject& go = GameObject::Create("Glass");
        go.SetTag("ITargetExplosion");
        go.SetLayer(Layers::HardCustomInteraction);
        go.GetTransform().SetPosition(at);
        go.AddComponent<BoxCollider>().SetSize({1, 1, 0.1f});
        return go.AddComponent<TestTarget>();
    };
    TestTarget& near = target({2, 1, 0});
    // Its centre is 3.5 from the blast, inside the radius of 4, so it is the floor and not the
    // distance that keeps it out.
    TestTarget& upstairs = target({0, 4.5f, 0});
    const Vector3 center = barrel.GetCenter();
    Manager().ExplodeExplosive(barrel);
    ASSERT_EQ(near.blasts.size(), 1u);
    EXPECT_EQ(near.blasts[0].position, center);
    EXPECT_FLOAT_EQ(near.blasts[0].effectiveRadius, 4.0f);
    // The barrel's own radius of 4 arrives as effectiveRadius, while explosionRadius carries this
    // far larger value. The two parameters are not interchangeable for a target.
    EXPECT_FLOAT_EQ(near.blasts[0].explosionRadius, 1000000.0f);
    EXPECT_FLOAT_EQ(near.blasts[0].force, 700.0f);
    EXPECT_TRUE(upstairs.blasts.empty());
}

TEST_F(ExplosionManagerTest, HapticsFollowTheRemoteSwitchAndPowerWhileTheSoundAlwaysPlays)
{
    Floor(0.0f, 4.0f);
    RemoteRecord remote;
    struct Case
    {
        int power;
        bool haptics;
        float intensity;
        float duration;
        const char* clip;
    };
    // Each step of power adds 0.1 to the intensity and 0.04 to the duration and selects the next
    // larger clip. With haptics switched off the pulse disappears, but the clip still follows the
    // power.
    for (const Case& c : {Case{0, true, 0.4f, 0.14f, "ExplosionSmall"}, Case{1, true, 0.5f, 0.18f, "ExplosionMedium"},
                          Case{2, true, 0.6f, 0.22f, "ExplosionLarge"}, Case{0, false, 0, 0, "ExplosionSmall"},
                          Case{2, false, 0, 0, "ExplosionLarge"}})
    {
        SCOPED_TRACE(testing::Message() << "power " << c.power << " haptics " << c.haptics);
        remote->explosions_haptic_enabled = c.haptics ? 1 : 0;
        Haptics::ClearRecorded();
        Engine::Audio::ClearPlayed();
        Explosive& barrel = Barrel({0, 1, 0}, 1.0f, 100.0f, 0.25f, true);
        SetField(barrel, "Explosive", "_hapticPower", c.power);
        Manager().ExplodeExplosive(barrel);
        // Fatal, so that Recorded(0) is not read from an empty list when the pulse is missing.
        ASSERT_EQ(Haptics::RecordedCount(), c.haptics ? 1 : 0);
        if (c.haptics)
        {
            const HapticPulse& pulse = Haptics::Recorded(0);
            EXPECT_EQ(pulse.kind, HapticKind::Continuous);
            EXPECT_FLOAT_EQ(pulse.intensity, c.intensity);
            EXPECT_FLOAT_EQ(pulse.sharpness, 0.0f);
            EXPECT_FLOAT_EQ(pulse.duration, c.duration);
        }
        EXPECT_EQ(PlayedCount(c.clip), 1);
        // The total is checked as well, which rules out a second clip beside the expected one.
        EXPECT_EQ(Engine::Audio::PlayedCount(), 1);
    }
}

TEST_F(ExplosionManagerTest, AnUnknownHapticPowerIsReportedAndStaysSilent)
{
    Floor(0.0f, 4.0f);
    RemoteRecord remote;
    LogCapture log;
    Explosive& barrel = Barrel({0, 1, 0}, 1.0f, 100.0f, 0.25f, true);
    // The power selects both the pulse and the clip, so a value outside 0 to 2 yields neither. The
    // fixture cleared both records, so the counts below start from zero.
    SetField(barrel, "Explosive", "_hapticPower", 7);
    Manager().ExplodeExplosive(barrel);
    EXPECT_TRUE(log.Contains("Unsupported explosion haptic power type", LogLevel::Error));
    EXPECT_EQ(Haptics::RecordedCount(), 0);
    EXPECT_EQ(Engine::Audio::PlayedCount(), 0);
    EXPECT_FALSE(barrel.GetGameObject().ActiveSelf()) << "it still goes off";
}

TEST_F(ExplosionManagerTest, ABarrelStandingOnTheFloorLeavesFireWhereItStood)
{
    Floor(0.0f, 4.0f);
    Slab(0.0f);
    GameObject& bare = Slab(0.0f, false);
    // The first slab reaches from x -15 to 15 and this one from 25 to 55, so each barrel touches
    // only its own. The height of -0.2 keeps the top at 0.
    bare.GetTransform().SetPosition({40, -0.2f, 0});
    Explosive& onFloor = Barrel({0, 0.45f, 0}, 1.0f, 100.0f, 0.25f, false, true);
    Explosive& onBare = Barrel({40, 0.45f, 0}, 1.0f, 100.0f, 0.25f, false, true);
    SetField(onFloor, "Explosive", "_floorBurnPrefab", "FireSmallOnFloor");
    game.RunFrames(5);
    EXPECT_TRUE(onFloor.TouchesFloor());
    EXPECT_FALSE(onBare.TouchesFloor()) << "only surfaces tagged Floor count";
    EXPECT_NEAR(onFloor.CollisionPoint().y, 0.0f, 0.05f);

    // PooledCount() counts idle items, so a fire that is spawned shows up as one fewer.
    const int idleFires = _pool->PooledCount(Pool::PoolItemType::FireSmallOnFloor);
    ExplosionManager& manager = Manager();
    manager.ExplodeExplosive(onFloor);
    manager.ExplodeExplosive(onBare);
    EXPECT_EQ(_pool->PooledCount(Pool::PoolItemType::FireSmallOnFloor), idleFires - 1)
        << "one fire, for the barrel on the floor";
}

TEST_F(ExplosionManagerTest, LeavingTheFloorEndsTheFloorContact)
{
    Floor(0.0f, 4.0f);
    Slab(0.0f);
    Explosive& barrel = Barrel({0, 0.45f, 0}, 1.0f, 100.0f, 0.25f, false, true);
    game.RunFrames(5);
    ASSERT_TRUE(barrel.TouchesFloor());
    // Thrown upwards, the barrel leaves the slab, and the frames that follow let the physics
    // report the end of the contact.
    barrel.GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    game.RunFrames(10);
    EXPECT_FALSE(barrel.TouchesFloor());
    Manager().ExplodeExplosive(barrel);
    EXPECT_EQ(_pool->PooledCount(Pool::PoolItemType::FireOnFloor), 1) << "nothing burns in the air";
}

TEST_F(ExplosionManagerTest, TheCameraRigShakesAndComesBackToRest)
{
    Floor(0.0f, 4.0f);
    GameObject& holder = GameObject::Create("Helicopter");
    holder.GetTransform().SetPosition({0, 5, -10});
    // The shake moves the camera's parent, so the test reads the local position of the rig. Where
    // the holder stands does not matter, and rest is exactly zero.
    GameObject& rig = GameObject::Create("CameraRig", &holder.GetTransform());
    GameObject& view = GameObject::Create("Camera", &rig.GetTransform());
    auto& camera = view.AddComponent<Engine::Camera>();
    Explosive& barrel = Barrel({0, 1, 0}, 1.0f, 100.0f, 0.25f, true);
    Manager(&camera).ExplodeExplosive(barrel);
    float furthest = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        game.RunFrames(1);
        // The offset swings back and forth, so the largest one is gathered frame by frame; a
        // single reading could catch the rig near its rest position.
        furthest = std::max(furthest, rig.GetTransform().LocalPosition().Magnitude());
    }
    EXPECT_GT(furthest, 0.01f);
    // The limit of 0.18 leaves room for an offset of 0.1 on all three axes at once, whose length
    // is about 0.173.
    EXPECT_LE(furthest, 0.1f * 1.8f) << "a shake of strength 0.1";
    game.RunSeconds(1.0);
    EXPECT_EQ(rig.GetTransform().LocalPosition(), Vector3{});
}

TEST_F(ExplosionManagerTest, AChainStillWaitingWhenTheFightEndsIsDropped)
{
    Floor(0.0f, 4.0f);
    Explosive& first = Barrel({0, 1, 0}, 3.0f);
    Explosive& second = Barrel({1.5f, 1, 0}, 3.0f);
    Manager().ExplodeExplosive(first);
    // The second barrel is already marked and has 0.25 s to wait. Destroying the manager must
    // cancel that wait, so the barrel is still active after 0.5 s.
    _manager.reset();
    game.RunSeconds(0.5);
    EXPECT_TRUE(second.GetGameObject().ActiveSelf());
}

TEST_F(ExplosionManagerTest, AChainedBarrelRemovedBeforeItsTurnIsForgotten)
{
    Floor(0.0f, 4.0f);
    Explosive& first = Barrel({0, 1, 0}, 3.0f);
    Explosive& second = Barrel({1.5f, 1, 0}, 3.0f);
    const int tntBefore = Analytics::LogAnalytics::LevelCounters().usedTnt;
    Manager().ExplodeExplosive(first);
    // The barrel goes while the manager still has it queued, so when its turn comes the manager
    // must notice that it no longer exists. From here on the test must not use `second` either.
    Destroy(&second.GetGameObject());
    game.RunSeconds(0.5);
    // Only the first barrel counts; a removed one adds nothing to the used total.
    EXPECT_EQ(Analytics::LogAnalytics::LevelCounters().usedTnt - tntBefore, 1);
}
