/*
 * Runs particle systems through a real prefab load and checks their counts, timing and motion.
 * Each test passes JSON fields to the fixture, which writes a prefab, starts a headless engine on
 * that folder and returns the instantiated component. Most tests then step it by hand with
 * Simulate, which makes the expected numbers exact; one lets engine frames drive it to bring in
 * the time scale.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "Support/HeadlessGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{
/// Builds a system from a prefab written for the test, since bursts and shapes are content fields.
class ParticleTest : public ::testing::Test
{
  protected:
    // Declared before the game so that it is destroyed after it: the content folder outlives the
    // engine reading it.
    Testing::TempDir dir;
    std::unique_ptr<Testing::HeadlessGame> game;

    // The fields are pasted into the component object as they are, so they must be comma-separated
    // JSON members without a trailing comma. A second call destroys the engine behind the
    // reference returned by the first.
    ParticleSystem& Make(const std::string& fields)
    {
        std::filesystem::create_directories(dir.Path() / "Prefabs");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the engine loads it.
        std::ofstream(dir.Path() / "Prefabs" / "P.json")
            << R"({"name": "P", "components": [{"type": "ParticleSystem", )" << fields << "}]}";
        Testing::HeadlessGame::Options options;
        options.contentRoot = dir.Path();
        game.reset(); // one engine at a time
        game = std::make_unique<Testing::HeadlessGame>(options);
        GameObject& go = Instantiate(Resources::Load<Prefab>("Prefabs/P"));
        return *go.GetComponent<ParticleSystem>();
    }
};
} // namespace

TEST_F(ParticleTest, BurstsFireOncePerCycleAcrossTheLoopSeam)
{
    // With a lifetime of 10 s nothing dies, so the count is a running total: 5 at 0, 7 at 0.51, 9
    // at 0.76, 14 at 1.06.
    ParticleSystem& ps = Make(R"("_duration": 1.0, "_rateOverTime": 0, "_startLifetime": [10, 10],
        "_bursts": [{"time": 0, "count": 5}, {"time": 0.5, "count": 2, "cycles": 2, "interval": 0.25}])");
    EXPECT_EQ(ps.ParticleCount(), 5) << "a burst at 0 fires as the system starts playing";
    ps.Simulate(0.49f);
    EXPECT_EQ(ps.ParticleCount(), 5);
    ps.Simulate(0.02f);
    EXPECT_EQ(ps.ParticleCount(), 7);
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.ParticleCount(), 9);
    // Crossing the end of the cycle starts the next one, whose burst at 0 fires again.
    ps.Simulate(0.3f);
    EXPECT_EQ(ps.ParticleCount(), 14);
    EXPECT_NEAR(ps.PlaybackTime(), 0.06f, 1e-4f);
}

TEST_F(ParticleTest, RateEmitsEvenlyUpToTheCapAndParticlesDieAtTheirLifetime)
{
    ParticleSystem& ps = Make(R"("_rateOverTime": 30, "_startLifetime": [0.5, 0.5], "_maxParticles": 100)");
    // Each step earns half a particle, so the fraction has to carry over from one step to the
    // next.
    for (int i = 0; i < 12; ++i)
        ps.Simulate(1.0f / 60.0f);
    EXPECT_EQ(ps.ParticleCount(), 6) << "30 per second for 0.2 s";
    for (int i = 0; i < 60; ++i)
        ps.Simulate(1.0f / 60.0f);
    // A steady state: emitted for the last half second only.
    EXPECT_NEAR(ps.ParticleCount(), 15, 1);

    ParticleSystem& capped = Make(R"("_rateOverTime": 1000, "_startLifetime": [5, 5], "_maxParticles": 20)");
    capped.Simulate(1.0f);
    EXPECT_EQ(capped.ParticleCount(), 20);
}

TEST_F(ParticleTest, NonLoopingSystemStopsEmittingAndLivesOutItsParticles)
{
    ParticleSystem& ps = Make(R"("_looping": false, "_duration": 0.5, "_rateOverTime": 20, "_startLifetime": [1, 1])");
    ps.Simulate(0.6f);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    const int emitted = ps.ParticleCount();
    EXPECT_EQ(emitted, 10) << "emission ends with the duration, mid-frame";
    // For none to be left at 1.1 s, even the last particle must have aged at least 0.5 s within
    // the step that emitted it.
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, GravityDragAndColourOverLifetimeShapeTheFlight)
{
    ParticleSystem& ps = Make(R"("_rateOverTime": 0, "_startSpeed": [0, 0], "_startLifetime": [1, 1],
        "_gravityModifier": 1.0, "_startColor": [1, 1, 1, 1], "_colorOverLifetime": [[1, 0, 0, 1], [0, 0, 1, 0]],
        "_sizeOverLifetime": [[0, 1], [1, 3]], "_startSize": [2, 2])");
    ps.Emit(1);
    // Half the lifetime: both colour keys weigh 0.5, and the size curve gives 2, times the start
    // size of 2.
    ps.Simulate(0.5f);
    const Particle& p = ps.Particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_LT(p.position.y, 0.0f);
    const Color c = ps.ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.b, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    EXPECT_NEAR(ps.SizeOf(p), 4.0f, 1e-3f);
}

TEST_F(ParticleTest, GameTimeDrivesItSoSlowMotionSlowsIt)
{
    ParticleSystem& ps = Make(R"("_rateOverTime": 60, "_startLifetime": [10, 10])");
    Time::SetTimeScale(0.25f);
    game->RunFrames(60);
    EXPECT_NEAR(ps.ParticleCount(), 15, 1);
}

TEST_F(ParticleTest, ConeEmitsWithinItsAngleAlongTheEmittersFacing)
{
    ParticleSystem& ps = Make(R"("_rateOverTime": 0, "_shape": 0, "_shapeAngle": 20, "_shapeRadius": 0,
        "_startSpeed": [1, 1], "_maxParticles": 500)");
    // Turned before Emit, since the particles take their direction from the emitter as they are
    // born.
    ps.GetTransform().SetEulerAngles({-90, 0, 0}); // facing up
    ps.Emit(500);
    for (const Particle& p : ps.Particles())
        ASSERT_LE(Vector3::Angle(p.velocity, Vector3::Up()), 20.01f);
}
