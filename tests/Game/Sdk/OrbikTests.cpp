/*
 * Checks the Orbik ad, consent, remote config and analytics calls, the game's wrapper over them,
 * and the reading of their settings file. Orbik is reached through static calls, so its state is
 * shared by the whole process; the fixture configures it before each test and configures it again
 * with default settings afterwards. Ad and start-up timing moves only as seconds are handed to
 * Orbik::Update, which most tests do through Advance. Tests that depend on frame commits or scene
 * loads run a HeadlessGame instead. Changing a setting means copying the current settings, editing
 * the copy and passing it to Configure.
 */
#include "Engine/Content/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Prefs/PrefsStore.h"
#include "GameBoot.h"
#include "OrbikApp.h"
#include "OrbikWrapper.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "Support/TestFiles.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace Engine;
using ::Testing::TempDir;

namespace
{

// Gives each test its own temporary folder as content root, so config, log and settings files
// written by one test can't reach another.
class OrbikTest : public ::testing::Test
{
  protected:
    // The default config file is written before Configure, because tests expect its members in
    // gameConfig() without any further refresh. The three durations differ, so a test that mixes
    // up start-up, rewarded and interstitial time fails.
    void SetUp() override
    {
        // The content root is global, so the old one is kept for TearDown to put back.
        _oldRoot = Resources::Root();
        Resources::SetRoot(dir.Path() / "content");
        Testing::WriteTextFile(dir.Path() / "content/Configs/default_orbik_configs.json", R"({"a": 1, "b": "two"})");
        Prefs::SetStore(nullptr);
        OrbikSettings settings;
        settings.startupSeconds = 0.5;
        settings.rewardedSeconds = 2.0;
        settings.interstitialSeconds = 3.0;
        Orbik::Configure(settings);
    }
    // Orbik goes back to default settings first, while the temporary folder still exists; that
    // folder goes only when the fixture object is destroyed.
    void TearDown() override
    {
        Orbik::Configure({});
        Resources::SetRoot(_oldRoot);
    }

    // Feeds Orbik time in small steps, as a frame loop would. A length that isn't a multiple of
    // the step rounds up: 0.25 takes three steps of 0.1. Zero or less takes none.
    static void Advance(double seconds, double step = 0.1)
    {
        // The small margin absorbs rounding. Ten additions of 0.1 give 0.9999999999999999, so a
        // plain t < 1.0 would let an eleventh step through and Advance(1.0) would run for 1.1
        // seconds.
        for (double t = 0.0; t < seconds - 1e-9; t += step)
            Orbik::Update(step);
    }

    TempDir dir;

  private:
    std::filesystem::path _oldRoot;
};
} // namespace

// Start-up is set to 0.5 seconds: four steps of 0.1 leave it unfinished and the fifth completes
// it. A rewarded video becomes available at the same moment, not before.
TEST_F(OrbikTest, BecomesInitialisedAfterItsStartUpInRealTime)
{
    EXPECT_FALSE(Orbik::isInitialized());
    EXPECT_FALSE(Orbik::isRewardedAvailable("ad_rewarded_revive"));
    Advance(0.4);
    EXPECT_FALSE(Orbik::isInitialized());
    Advance(0.1);
    EXPECT_TRUE(Orbik::isInitialized());
    EXPECT_TRUE(Orbik::isRewardedAvailable("ad_rewarded_revive"));
}

// Traces the merge member by member: "a" survives from the defaults, "b" is replaced and "c" is
// added.
TEST_F(OrbikTest, RemoteFileOverlaysTheLocalDefaultsAndIsReadAgainOnRefresh)
{
    EXPECT_EQ(Orbik::gameConfig(), nlohmann::json::parse(R"({"a": 1, "b": "two"})"));

    // Copying the current settings keeps the durations from SetUp; a fresh OrbikSettings would
    // lose them.
    OrbikSettings settings = Orbik::Settings();
    settings.remoteConfigFile = dir.Path() / "remote.json";
    Testing::WriteTextFile(settings.remoteConfigFile, R"({"b": "three", "c": [1, 2]})");
    Orbik::Configure(settings);
    EXPECT_EQ(Orbik::gameConfig(), nlohmann::json::parse(R"({"a": 1, "b": "three", "c": [1, 2]})"));

    Testing::WriteTextFile(settings.remoteConfigFile, R"({"a": 5})");
    EXPECT_EQ(Orbik::gameConfig()["a"], 1) << "the record changes only when refreshed";
    // Each refresh starts again from the local defaults, not from the last merged record: "b"
    // returns to "two" and "c" disappears, since the new file has neither.
    Orbik::RefreshGameConfig();
    EXPECT_EQ(Orbik::gameConfig(), nlohmann::json::parse(R"({"a": 5, "b": "two"})"));

    LogCapture log;
    // An unreadable file leaves the defaults alone. The 5 read for "a" a moment ago is dropped
    // too, and the error names the file.
    Testing::WriteTextFile(settings.remoteConfigFile, "{ not json");
    Orbik::RefreshGameConfig();
    EXPECT_EQ(Orbik::gameConfig(), nlohmann::json::parse(R"({"a": 1, "b": "two"})"));
    EXPECT_TRUE(log.Contains("remote.json", LogLevel::Error));
}

TEST_F(OrbikTest, RewardedVideoClosesOnceWithTheOutcomeOfTheAdsMode)
{
    struct Case
    {
        AdsMode mode;
        // When set, the test closes the overlay itself and closesAfter is not used.
        bool closeByHand;
        // The value the callback must receive: true only for a video watched to its end.
        bool expected;
        // Seconds until the video closes by itself: the full 2.0 when watched, 1.0 when closed
        // early.
        double closesAfter;
    };
    const Case cases[] = {
        {AdsMode::Watch, false, true, 2.0},
        {AdsMode::CloseEarly, false, false, 1.0},
        {AdsMode::Watch, true, false, 0.0},
    };
    for (const Case& c : cases)
    {
        Orbik::SetAdsMode(c.mode);
        // On the first pass this completes the 0.5 second start-up; no video is available earlier.
        Advance(0.5);
        int calls = 0;
        // Starts as the opposite of the expected answer, so a callback that never runs can't pass
        // by luck.
        bool result = !c.expected;
        Orbik::showRewarded("ad_rewarded_winscreen_x3", [&](bool earned) {
            ++calls;
            result = earned;
        });
        EXPECT_EQ(Orbik::CurrentOverlay(), Orbik::Overlay::Rewarded);
        EXPECT_FALSE(Orbik::isRewardedAvailable("ad_rewarded_winscreen_x3")) << "one video at a time";
        // Closing by hand calls back within CloseOverlay itself, as no time passes before the
        // checks below, and earns nothing even in Watch mode.
        if (c.closeByHand)
            Orbik::CloseOverlay();
        else
        {
            // Brackets the closing time: for 2.0 seconds the callback must not have run at 1.9 and
            // must have run by 2.1.
            Advance(c.closesAfter - 0.1);
            EXPECT_EQ(calls, 0) << AdsModeName(c.mode);
            Advance(0.2);
        }
        EXPECT_EQ(calls, 1) << AdsModeName(c.mode);
        EXPECT_EQ(result, c.expected) << AdsModeName(c.mode);
        EXPECT_EQ(Orbik::CurrentOverlay(), Orbik::Overlay::None);
        // Running well past the end shows that the callback doesn't fire a second time.
        Advance(5.0);
        EXPECT_EQ(calls, 1);
    }
}

// The callback runs inside showRewarded, with false, and no overlay opens. A direct caller
// therefore gets its answer even when there is nothing to show.
TEST_F(OrbikTest, UnavailableNetworkHasNoVideoAndAnswersARequestAtOnceWithoutReward)
{
    Orbik::SetAdsMode(AdsMode::Unavailable);
    // Goes past the start-up time, so the missing video is due to the ads mode and not to an SDK
    // that isn't ready.
    Advance(1.0);
    EXPECT_FALSE(Orbik::isRewardedAvailable("ad_rewarded_skiplevel"));
    int calls = 0;
    Orbik::showRewarded("ad_rewarded_skiplevel", [&](bool earned) {
        ++calls;
        EXPECT_FALSE(earned);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Orbik::CurrentOverlay(), Orbik::Overlay::None);
}

// With 3.0 seconds set, the overlay is still open at 2.9 and closed by 3.1. The one advert record
// keeps the place it was requested for.
TEST_F(OrbikTest, InterstitialReturnsAtOnceAndClosesAfterItsRealSeconds)
{
    Advance(0.5);
    bool closed = false;
    Orbik::showInterstitial("ad_interstitial_level_completed", [&] { closed = true; });
    EXPECT_FALSE(closed);
    EXPECT_EQ(Orbik::CurrentOverlay(), Orbik::Overlay::Interstitial);
    EXPECT_EQ(Orbik::CurrentPlace(), "ad_interstitial_level_completed");
    Advance(2.9);
    EXPECT_FALSE(closed);
    Advance(0.2);
    EXPECT_TRUE(closed);
    ASSERT_EQ(Orbik::AdvertCalls().size(), 1u);
    EXPECT_EQ(Orbik::AdvertCalls()[0]["place"], "ad_interstitial_level_completed");
}

TEST_F(OrbikTest, TrackCallsAreAppendedToTheAnalyticsLogAsTheyHappen)
{
    OrbikSettings settings = Orbik::Settings();
    settings.analyticsFile = dir.Path() / "data/analytics.jsonl";
    // A line already in the file must survive, which shows that the log is appended to and not
    // started afresh.
    Testing::WriteTextFile(settings.analyticsFile, "{\"call\":\"earlier run\"}\n");
    Orbik::Configure(settings);

    Orbik::trackLevelStarted(3);
    Orbik::trackEvent("performance_config", {1, "start", ""});
    Orbik::trackLevelFailed("", 3, 12, "chunk_b");
    Orbik::trackScreen("MainMenu");

    std::ifstream in(settings.analyticsFile);
    // The ordered type keeps members as they were written, so dump() can be compared as text,
    // including the order of the keys.
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    // One earlier line plus the four calls above. No game is running in this test, so the lines
    // are in the file without any frame being run.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["call"], "earlier run");
    // The frame is whatever the engine is on; earlier tests in the same process may have run frames.
    const std::string frame = std::to_string(Engine::Time::FrameCount());
    EXPECT_EQ(lines[1].dump(), R"({"frame":)" + frame + R"(,"call":"trackLevelStarted","params":[3]})");
    EXPECT_EQ(lines[2].dump(),
              R"({"frame":)" + frame + R"(,"call":"trackEvent","name":"performance_config","params":[1,"start",""]})");
    // Empty strings stay in the list, so the later parameters keep their positions.
    EXPECT_EQ(lines[3]["params"].dump(), R"(["",3,12,"chunk_b"])");
    EXPECT_EQ(lines[4]["params"][0], "MainMenu");
    EXPECT_EQ(Orbik::TrackedCalls().size(), 4u);
}

// A crash between the event and the end of its frame must not leave the log claiming what the
// saved preferences never got.
TEST_F(OrbikTest, AnEventWaitsInMemoryUntilThePreferencesItGoesWithAreCommitted)
{
    OrbikSettings settings = Orbik::Settings();
    settings.analyticsFile = dir.Path() / "analytics.jsonl";
    Orbik::Configure(settings);
    ::Testing::HeadlessGame game;
    // Runs one frame before the counts are taken, so that anything logged while the game starts is
    // not counted as the event under test.
    game.RunFrames(1);
    const auto lines = [&] { return Testing::ReadJsonLines(settings.analyticsFile).size(); };
    const size_t before = lines();
    const size_t tracked = Orbik::TrackedCalls().size();

    // The event first, as the coin account logs a change before it stores the new balance.
    Orbik::trackEvent("soft_outcome", {500, 620, "smg"});
    // The event is held back even though no preference has changed yet; a coin change that follows
    // it in the same frame is still covered.
    EXPECT_EQ(lines(), before);
    Engine::Prefs::SetInt("coins", 120);
    EXPECT_EQ(lines(), before) << "written ahead of the coins it spent";
    EXPECT_EQ(Orbik::TrackedCalls().size(), tracked + 1) << "the SDK has it at once";
    game.RunFrames(1);
    EXPECT_FALSE(Engine::Prefs::HasPendingChanges());
    EXPECT_EQ(lines(), before + 1) << "the frame committed the coins, then released the event";
}

TEST_F(OrbikTest, ConsentIsAskedOnlyWhenApplicableAndTheAnswerIsKept)
{
    // Where GDPR doesn't apply, nothing is asked and consent counts as given.
    EXPECT_FALSE(Orbik::IsConsentPending());
    EXPECT_TRUE(Orbik::HasConsent());

    OrbikSettings settings = Orbik::Settings();
    settings.gdprApplicable = true;
    Orbik::Configure(settings);
    EXPECT_TRUE(Orbik::IsConsentPending());
    EXPECT_FALSE(Orbik::HasConsent());
    Orbik::AnswerConsent(true);
    EXPECT_FALSE(Orbik::IsConsentPending());
    EXPECT_TRUE(Orbik::HasConsent());

    // The same settings again, so the remembered answer can't come from them.
    Orbik::Configure(settings); // next launch
    EXPECT_FALSE(Orbik::IsConsentPending());
    // Revoking counts as an answer of no: consent is gone, but the question isn't asked again.
    Orbik::revokeGdprConsent();
    EXPECT_FALSE(Orbik::HasConsent());
    EXPECT_FALSE(Orbik::IsConsentPending());
}

TEST_F(OrbikTest, RegistrationComesFromEnvironmentThenFileAndIsNeverLogged)
{
    // Only this one value is set in the environment. The file holds all four, so the checks show
    // that the environment wins for its own value and the file supplies the rest.
    setenv("SPIRE_ORBIK_ANDROID_APP_KEY", "env-android-key", 1);
    Testing::WriteTextFile(dir.Path() / "orbik.json",
                           R"({"androidAppKey": "file-key", "androidAppSecret": "s3cr3t-a", "iosAppKey": "ios-k",
              "iosAppSecret": "s3cr3t-i"})");
    OrbikRegistration r = OrbikRegistration::FromEnvironment(dir.Path() / "orbik.json");
    // Removed as soon as it is read, because the environment belongs to the whole process and the
    // missing-file check at the end needs it gone.
    unsetenv("SPIRE_ORBIK_ANDROID_APP_KEY");
    EXPECT_EQ(r.androidAppKey, "env-android-key");
    EXPECT_EQ(r.androidAppSecret, "s3cr3t-a");
    EXPECT_TRUE(r.Complete());

    // Capturing starts before Configure, so messages from both configuration and start-up are
    // searched.
    LogCapture log;
    OrbikSettings settings = Orbik::Settings();
    settings.registration = r;
    Orbik::Configure(settings);
    Advance(1.0);
    ASSERT_TRUE(Orbik::isInitialized());
    // Both secrets in the file share a prefix, so one search covers the two.
    for (const auto& line : log.Lines())
    {
        EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("env-android-key"), std::string::npos) << line.text;
    }

    EXPECT_FALSE(OrbikRegistration::FromEnvironment(dir.Path() / "missing.json").Complete());
}

// Unlike a direct showRewarded call, which answers false at once, the wrapper drops a request it
// can't serve: the callback never runs and no advert call is recorded.
TEST_F(OrbikTest, WrapperIgnoresRewardedRequestsWhileNoVideoIsReady)
{
    int calls = 0;
    OrbikWrapper::ShowRewarded(OrbikApp::AD_VIDEO_REVIVE, [&](bool) { ++calls; }); // not initialised yet
    Advance(1.0);
    Orbik::SetAdsMode(AdsMode::Unavailable);
    EXPECT_FALSE(OrbikWrapper::CanShowRewarded(OrbikApp::AD_VIDEO_REVIVE));
    OrbikWrapper::ShowRewarded(OrbikApp::AD_VIDEO_REVIVE, [&](bool) { ++calls; });
    // Longer than the 2 second video, so a late callback would show up as well.
    Advance(5.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Orbik::AdvertCalls().empty());

    Orbik::SetAdsMode(AdsMode::Watch);
    // Adds 1 for an earned reward and 100 for an unearned one, so a total of exactly 1 means one
    // callback, with the reward.
    OrbikWrapper::ShowRewarded(OrbikApp::AD_VIDEO_REVIVE, [&](bool earned) { calls += earned ? 1 : 100; });
    Advance(2.1);
    EXPECT_EQ(calls, 1);
}

// The segment is appended whenever it isn't zero, so a negative one is kept too: -1 gives
// "2.4.1.-1".
TEST_F(OrbikTest, AppVersionCarriesTheTestSegmentUnlessItIsZero)
{
    const std::pair<int, const char*> cases[] = {{0, "2.4.1"}, {3, "2.4.1.3"}, {-1, "2.4.1.-1"}};
    for (const auto& [segment, expected] : cases)
    {
        OrbikSettings settings = Orbik::Settings();
        settings.appVersion = "2.4.1";
        settings.testSegment = segment;
        Orbik::Configure(settings);
        EXPECT_EQ(OrbikWrapper::GetAppVersionWithABTest(), expected);
    }
}

TEST_F(OrbikTest, EverySceneLoadSeesAChangedRemoteFile)
{
    OrbikSettings settings = Orbik::Settings();
    settings.remoteConfigFile = dir.Path() / "remote.json";
    Testing::WriteTextFile(settings.remoteConfigFile, R"({"a": 2})");
    Orbik::Configure(settings);
    ::Testing::HeadlessGame game;
    // A scene that builds nothing is enough, as only the load itself matters here.
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene&, const std::string&) {});
    EXPECT_EQ(Orbik::gameConfig()["a"], 2);
    Testing::WriteTextFile(settings.remoteConfigFile, R"({"a": 3})");
    // An ordinary frame must not read the file again; the value changes only with the scene load
    // below.
    game.RunFrames(1);
    EXPECT_EQ(Orbik::gameConfig()["a"], 2);
    Engine::SceneManager::LoadScene("Next");
    game.RunFrames(1);
    EXPECT_EQ(Orbik::gameConfig()["a"], 3);
}

TEST_F(OrbikTest, SettingsFileValuesOfTheWrongKindAreLoggedWithFileAndKeyAndIgnored)
{
    // Keeps a value inherited from the environment out of the result, which has to come from the
    // file.
    unsetenv("SPIRE_GDPR_APPLICABLE");
    const std::filesystem::path file = dir.Path() / "orbik.json";
    struct Case
    {
        const char* json;
        const char* key; // the key the log must name
        bool gdpr;       // what the good members still decide
    };
    // Values are not converted: a string, a null, a number and an object all leave gdprApplicable
    // false. Where another member is the bad one, a correct gdprApplicable still takes effect.
    const Case cases[] = {
        {R"({"gdprApplicable": "yes"})", "gdprApplicable", false},
        {R"({"gdprApplicable": null})", "gdprApplicable", false},
        {R"({"gdprApplicable": 1})", "gdprApplicable", false},
        {R"({"gdprApplicable": {"on": true}})", "gdprApplicable", false},
        {R"({"androidAppKey": 12345, "gdprApplicable": true})", "androidAppKey", true},
        {R"({"iosAppSecret": ["s3cr3t"], "gdprApplicable": true})", "iosAppSecret", true},
        {R"({"crossPromoKey": {"k": "s3cr3t"}})", "crossPromoKey", false},
        {R"({"gdprAplicable": true})", "gdprAplicable", false}, // a misspelt key is not a setting
    };
    for (const Case& c : cases)
    {
        Testing::WriteTextFile(file, c.json);
        LogCapture log;
        GameBootOptions boot;
        boot.dataDir = dir.Path();
        EXPECT_NO_THROW(GameBoot::Configure(boot)) << c.json;
        EXPECT_EQ(Orbik::isGdprApplicable(), c.gdpr) << c.json;
        bool named = false;
        for (const auto& line : log.Lines())
        {
            // The path and the quoted key must stand in the same line, so that the message alone
            // tells which member to correct.
            named = named || (line.text.find(file.string()) != std::string::npos &&
                              line.text.find(std::string("'") + c.key + "'") != std::string::npos);
            // Some of the bad values contain secret text, so a message may name the key but not
            // print the value.
            EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
        }
        EXPECT_TRUE(named) << c.json;
    }

    // The good members of a file with a bad one still count.
    Testing::WriteTextFile(file, R"({"androidAppKey": "file-key", "iosAppKey": false})");
    const OrbikSettingsFile read = OrbikSettingsFile::Read(file);
    EXPECT_EQ(read.registration.androidAppKey, "file-key");
    EXPECT_TRUE(read.registration.iosAppKey.empty());
    // An absent member reads as no value, which stays distinct from an explicit false.
    EXPECT_FALSE(read.gdprApplicable.has_value());
}

namespace
{
// {"b": "three", "deep": [[...]]} with `arrays` nested arrays: the record itself is one level more.
std::string NestedRecord(int arrays)
{
    std::string text = R"({"b": "three", "deep": )";
    // NestedRecord(2) gives "deep": [[]], three levels with the enclosing object. The count must
    // not be negative, as it would turn into a huge size here.
    text.append(static_cast<size_t>(arrays), '[');
    text.append(static_cast<size_t>(arrays), ']');
    text += "}";
    return text;
}
} // namespace

TEST_F(OrbikTest, ARemoteRecordNestedPastSixtyFourLevelsIsRefusedWholeBeforeItIsMerged)
{
    OrbikSettings settings = Orbik::Settings();
    settings.remoteConfigFile = dir.Path() / "remote.json";
    // 300,000 levels overflowed the stack while the record was copied and compared; 64 in all is
    // the most a record may nest.
    for (int arrays : {300000, 64})
    {
        // 64 arrays plus the record make 65 levels, the smallest depth that is refused.
        Testing::WriteTextFile(settings.remoteConfigFile, NestedRecord(arrays));
        LogCapture log;
        Orbik::Configure(settings);
        // "b" stays "two" although it isn't nested at all, so no part of a refused record is
        // merged.
        EXPECT_EQ(Orbik::gameConfig(), nlohmann::json::parse(R"({"a": 1, "b": "two"})")) << arrays;
        EXPECT_TRUE(log.Contains(settings.remoteConfigFile.string(), LogLevel::Error)) << arrays;
        EXPECT_TRUE(log.Contains("deeper than 64 levels", LogLevel::Error)) << arrays;
    }
    // 63 arrays plus the record make exactly 64 levels, which is accepted, and the dump shows that
    // no level was cut off.
    Testing::WriteTextFile(settings.remoteConfigFile, NestedRecord(63));
    Orbik::Configure(settings);
    EXPECT_EQ(Orbik::gameConfig()["b"], "three");
    EXPECT_EQ(Orbik::gameConfig()["deep"].dump(), std::string(63, '[') + std::string(63, ']'));
}
