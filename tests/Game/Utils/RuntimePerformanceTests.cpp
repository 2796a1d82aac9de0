/*
 * Checks how a device is sorted into a performance class and how measured frame rates can change
 * it. The class is 0 for low, 1 for high and 2 for desktop, with -1 while none is stored. A launch
 * classifies the device once and stores the result; a game on level one then samples frame rates
 * on high devices, and its end may lower the target or the class. Profiler, device override and
 * tracked events are global, so the fixture resets them around each test.
 */
#include "Engine/Core/Time.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Utils/PlatformUtils.h"
#include "Utils/RuntimePerformance.h"
#include "Var.h"

#include <gtest/gtest.h>

using Engine::PlatformKind;

namespace
{
class RuntimePerformanceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        RuntimePerformance::Reset();
        // Done before each test so that the events a test reads are its own.
        Orbik::Configure({});
    }
    void TearDown() override
    {
        RuntimePerformance::Reset();
        // Without this the pretended device would carry over into later tests.
        PlatformUtils::SetDeviceOverride(std::nullopt);
        Orbik::Configure({});
    }

    // Needs at least one tracked event, since it takes the last of the list.
    static nlohmann::ordered_json LastEvent() { return Orbik::TrackedCalls().back(); }

    // A profiler that has seen these one-second samples.
    static void Sample(std::initializer_list<std::pair<int, int>> fpsAndCount)
    {
        for (auto [fps, count] : fpsAndCount)
            for (int i = 0; i < count; ++i)
                RuntimePerformance::Profiler()->AddSample(fps);
    }

    Testing::ScopedRemoteConfig remote;
};
} // namespace

TEST_F(RuntimePerformanceTest, DeviceDescriptionsClassifyAsTheirRulesSay)
{
    struct Case
    {
        bool android, iphone;
        const char* os;
        int config;
        int fps;
    };
    // Android needs API level 28 for the high class: 28 gives 1 and 27 gives 0. On iOS 13.2 is
    // high and 12.4.1 is low. A text without a readable version falls to the low class, the
    // cautious choice. With neither flag set the text is ignored and the device counts as desktop.
    const Case cases[] = {
        {true, false, "Android OS 9 / API-28 (PPR1.180610.011)", 1, 60},
        {true, false, "Android OS 8.1.0 / API-27 (OPM1)", 0, 30},
        {true, false, "Android OS 12 / api-31 (SP1A)", 1, 60}, // case does not matter
        {true, false, "Android OS 7.0 without a level", 0, 30},
        {true, false, "API-30 at the very start", 0, 30}, // must be found after position 0
        {true, false, "Android API-3", 0, 30},            // too short to hold two digits
        {true, false, "Android API-xx", 0, 30},
        {false, true, "iOS 13.2", 1, 60},
        {false, true, "iPhone OS 12.4.1", 0, 30},
        {false, true, "iOS 9.3", 0, 30}, // " 9" trims to 9
        {false, true, "iOS without version", 0, 30},
        {false, true, "9.1", 0, 30}, // dot too close to the start
        {false, false, "Linux 6.1 (Debian GNU/Linux 12)", 2, 60},
    };
    for (const Case& c : cases)
    {
        auto result = RuntimePerformance::Classify(c.android, c.iphone, c.os);
        EXPECT_EQ(result.config, c.config) << c.os;
        EXPECT_EQ(result.targetFps, c.fps) << c.os;
    }
}

TEST_F(RuntimePerformanceTest, FirstLaunchClassifiesOnceAndReportsEveryLaunch)
{
    PlatformUtils::SetDeviceOverride(PlatformUtils::Device{PlatformKind::Android, "Android OS 8 / API-26 (X)"});
    // The test depends on starting unclassified, since a stored class would be kept.
    ASSERT_EQ(Var::PerformanceConfig(), -1);
    RuntimePerformance::InitGlobalSettings();
    EXPECT_EQ(Var::PerformanceConfig(), 0);
    EXPECT_EQ(Var::TargetFps(), 30);
    EXPECT_TRUE(GlobalSettings::PerformanceHalfPieces);
    EXPECT_TRUE(GlobalSettings::PerformanceLowEffects);
    EXPECT_EQ(GlobalSettings::PerformanceTargetFps, 30);
    EXPECT_EQ(LastEvent()["name"], "performance_config");
    // The leading 0 is not the class: the desktop test, whose class is 2, reports the same
    // parameters.
    EXPECT_EQ(LastEvent()["params"].dump(), R"([0,"start",""])");

    // A stored class is kept even when the device would now classify differently.
    PlatformUtils::SetDeviceOverride(PlatformUtils::Device{PlatformKind::Android, "Android OS 13 / API-33 (X)"});
    RuntimePerformance::InitGlobalSettings();
    EXPECT_EQ(Var::PerformanceConfig(), 0);
    // One event for each of the two launches, although only the first one classified.
    EXPECT_EQ(Orbik::TrackedCalls().size(), 2u);
}

TEST_F(RuntimePerformanceTest, DesktopIsItsOwnClassAtSixtyFrames)
{
    PlatformUtils::SetDeviceOverride(PlatformUtils::Device{PlatformKind::LinuxDesktop, "Linux"});
    RuntimePerformance::InitGlobalSettings();
    EXPECT_EQ(Var::PerformanceConfig(), 2);
    EXPECT_EQ(Var::TargetFps(), 60);
    // Desktop keeps full detail; the reduced pieces belong to class 0.
    EXPECT_FALSE(GlobalSettings::PerformanceHalfPieces);
    EXPECT_EQ(LastEvent()["params"].dump(), R"([0,"start",""])");
}

TEST_F(RuntimePerformanceTest, MedianNeedsTheRunningSumToExceedHalfTheSamples)
{
    struct Case
    {
        std::initializer_list<std::pair<int, int>> samples;
        int median;
    };
    // Samples fall into bands five wide and the median is the upper value of a band, so 27 reads
    // as 30. Of nine samples, five at 27 exceed half and give 30. Of eight, four are exactly half,
    // which is not enough, so the count runs on to 60. No samples at all also give 60.
    const Case cases[] = {
        {{{27, 5}, {57, 4}}, 30}, {{{27, 4}, {57, 4}}, 60}, {{}, 60}, {{{-5, 1}}, 5}, // clamped into the lowest band
        {{{90, 3}}, 60},                                                              // clamped into the top band
        {{{33, 2}, {40, 1}}, 35},
    };
    // StartGame creates a profiler only for class 1 on level one.
    Var::SetPerformanceConfig(1);
    Var::SetCurrentLevel(1);
    for (const Case& c : cases)
    {
        // Drops the previous case's profiler, whose samples would otherwise mix with the new ones.
        RuntimePerformance::Reset();
        RuntimePerformance::StartGame();
        ASSERT_NE(RuntimePerformance::Profiler(), nullptr);
        Sample(c.samples);
        EXPECT_EQ(RuntimePerformance::Profiler()->MedianFps(), c.median);
    }
}

TEST_F(RuntimePerformanceTest, MeasuredFramesMoveAHighDeviceDownOnlyAtThirtyFiveOrLess)
{
    struct Case
    {
        int fps;
        int config;
        int target;
        bool reported;
    };
    // Samples of 33 give a median of 35, of 37 a median of 40.
    const Case cases[] = {{33, 0, 30, true}, {37, 1, 40, false}, {59, 1, 60, false}};
    for (const Case& c : cases)
    {
        // EndGame overwrites these values, so each case has to set them again.
        Var::SetPerformanceConfig(1);
        Var::SetTargetFps(60);
        Var::SetCurrentLevel(1);
        GlobalSettings::PerformanceHalfPieces = false;
        RuntimePerformance::Reset();
        RuntimePerformance::StartGame();
        Sample({{c.fps, 10}});
        // Counted just before EndGame, so that only an event from the end of the game makes a
        // difference.
        const size_t before = Orbik::TrackedCalls().size();
        RuntimePerformance::EndGame();
        EXPECT_EQ(Var::PerformanceConfig(), c.config) << c.fps;
        EXPECT_EQ(Var::TargetFps(), c.target) << c.fps;
        EXPECT_EQ(GlobalSettings::PerformanceTargetFps, c.target) << c.fps;
        EXPECT_EQ(GlobalSettings::PerformanceHalfPieces, c.config == 0) << c.fps;
        EXPECT_EQ(Orbik::TrackedCalls().size(), before + (c.reported ? 1 : 0)) << c.fps;
        if (c.reported)
        {
            EXPECT_EQ(LastEvent()["params"].dump(), R"([0,"change",""])");
        }
    }
}

TEST_F(RuntimePerformanceTest, ProfilerStartsOnlyForHighDevicesOnLevelOneAndThenStays)
{
    // Desktop on level one and a high device on level two each miss one of the two conditions;
    // only the third start meets both.
    Var::SetPerformanceConfig(2);
    Var::SetCurrentLevel(1);
    RuntimePerformance::StartGame();
    EXPECT_EQ(RuntimePerformance::Profiler(), nullptr);
    Var::SetPerformanceConfig(1);
    Var::SetCurrentLevel(2);
    RuntimePerformance::StartGame();
    EXPECT_EQ(RuntimePerformance::Profiler(), nullptr);
    Var::SetCurrentLevel(1);
    RuntimePerformance::StartGame();
    ASSERT_NE(RuntimePerformance::Profiler(), nullptr);
    // Frames of a real second make one sample: 30 frames of 1/30 s, then one more to pass 1 s.
    for (int i = 0; i < 31; ++i)
        RuntimePerformance::Profiler()->Update(1.0f / 30.0f);
    EXPECT_EQ(RuntimePerformance::Profiler()->TotalSamples(), 1);
    EXPECT_EQ(RuntimePerformance::Profiler()->Samples()[6], 1); // 30 fps band
    // Moving on to level two and ending the game must not discard a profiler that already exists.
    Var::SetCurrentLevel(2);
    RuntimePerformance::EndGame();
    EXPECT_NE(RuntimePerformance::Profiler(), nullptr);
}

TEST_F(RuntimePerformanceTest, BannersHideOnlyOnLowDevicesWhenTheRemoteSaysSo)
{
    struct Case
    {
        int config;
        int hide;
        bool shown;
    };
    // Banners disappear only when class 0 and a remote value of 1 meet. An unclassified device,
    // -1, still shows them.
    const Case cases[] = {{0, 1, false}, {0, 0, true}, {1, 1, true}, {2, 1, true}, {-1, 1, true}};
    for (const Case& c : cases)
    {
        Var::SetPerformanceConfig(c.config);
        remote->hide_banners_on_low_config = c.hide;
        EXPECT_EQ(RuntimePerformance::IsShowBanners(), c.shown) << c.config << " " << c.hide;
    }
}
