/*
 * Plays through levels by calling LogAnalytics in the order a game would, then reads back the
 * calls Orbik recorded and checks their parameters. The fixture builds five chunks, Play chooses
 * the current one by switching chunks inactive, and Sent picks the recorded calls by name.
 * LogAnalytics, GlobalSettings and Orbik keep their state outside the fixture, so its destructor
 * puts that state back for the next test.
 */
#include "Analytics/LogAnalytics.h"
#include "Engine/Content/Json.h"
#include "Engine/Core/GameObject.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/CatalogueTestData.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/GameDifficulty.h"
#include "Game/Hostage.h"
#include "Game/PatternController.h"
#include "Generic/GameEvent.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Analytics::LogAnalytics;

namespace
{

/// A level of five chunks named C1 (played first, the last list element) to C5, with the SDK
/// stand-in recording what is sent.
class LevelAnalytics : public ::testing::Test
{
  protected:
    // The list runs opposite to the order of play: index 0 is C5 and index 4 is C1, so a chunk's
    // number is 5 minus its list index.
    LevelAnalytics()
    {
        Orbik::Configure({});
        GlobalSettings::SetWeaponConfig(
            CatalogueTest::Parse<Game::Configs::WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        for (int i = 0; i < 5; ++i)
        {
            Engine::GameObject& go = Engine::GameObject::Create("C" + std::to_string(5 - i));
            patterns.push_back(&go.AddComponent<Game::PatternController>());
        }
    }
    // The body of a destructor runs before the members go, so the game and its chunks still exist
    // while LogAnalytics shuts down.
    ~LevelAnalytics() override
    {
        LogAnalytics::DeInit();
        GlobalSettings::BoosterWeaponId = -1;
        Orbik::Configure({});
    }

    /// The current chunk is the active one with the lowest list index.
    void Play(int listIndex)
    {
        // Play(3) makes indices 0 to 2 inactive and leaves 3 and 4 active, so C2 is current.
        // Play(4) stands for the start of the level, Play(0) for its last chunk with all five
        // active.
        for (int i = 0; i < 5; ++i)
            patterns[static_cast<size_t>(i)]->isInactivePattern = i < listIndex;
    }
    static std::vector<Engine::OrderedJson> Sent(const std::string& name)
    {
        std::vector<Engine::OrderedJson> out;
        // A call matches by its event name or by the name of the SDK function. Matches keep the
        // order in which they were sent, so at(1) is the second such event.
        for (const Engine::OrderedJson& call : Orbik::TrackedCalls())
            if (call.value("name", "") == name || call.value("call", "") == name)
                out.push_back(call["params"]);
        return out;
    }

    Testing::HeadlessGame game;
    Testing::ScopedRemoteConfig remote;
    std::vector<Game::PatternController*> patterns;
};

TEST_F(LevelAnalytics, AFailureInTheSecondChunkIsReportedAsChunkTwoByTheChunkLevelAndRestartEvents)
{
    Play(4);
    LogAnalytics::LevelStarted(7, patterns, Game::GameDifficulty::Normal, nullptr, 0, false);
    // The first parameter is itself a string of JSON and has to be parsed again.
    auto started = Engine::OrderedJson::parse(Sent("level_config").at(0)[0].get<std::string>());
    // The speed is copied from the message under test, so this comparison fixes every field and
    // their order but not the value of the speed.
    EXPECT_EQ(started.dump(), R"({"eventId":"started","chunks":["C1","C2","C3","C4","C5"],"level_tnt":0,)"
                              R"("enemies":0,"gun_name":"Pistol","shields":0,"difficulty":"normal","speed":)" +
                                  started["speed"].dump() + "}");
    ASSERT_EQ(Sent("chunk_started").size(), 1u);
    EXPECT_EQ(Sent("chunk_started")[0][1], 1);

    LogAnalytics::LogTap();
    LogAnalytics::ShotPerformed();
    // The current chunk moves on before the win is reported. With the second argument false,
    // ChunkFinished means the chunk one index higher: current index 3 gives index 4, which is C1,
    // chunk 1.
    Play(3);
    LogAnalytics::ChunkFinished(true, false, nullptr, false);
    LogAnalytics::ChunkStarted();
    LogAnalytics::LogTap();
    LogAnalytics::LogTap();
    // With the second argument true the current chunk itself is meant: index 3, so C2 and chunk 2.
    LogAnalytics::ChunkFinished(false, true, nullptr, false);
    LogAnalytics::LevelFailed(nullptr, false);
    LogAnalytics::LogRestart(Generic::GameOverReason::PlayerKilled);

    const auto completed = Sent("chunk_completed");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0][1], 1) << "the chunk before the current one";
    EXPECT_EQ(completed[0][3], "C1");
    EXPECT_EQ(Engine::OrderedJson::parse(completed[0][2].get<std::string>())["taps"], 1);
    const auto failed = Sent("chunk_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0][1], 2);
    EXPECT_EQ(failed[0][3], "C2");
    EXPECT_EQ(Engine::OrderedJson::parse(failed[0][2].get<std::string>())["taps"], 2) << "the chunk's own taps";
    const auto level = Engine::OrderedJson::parse(Sent("level_config").at(1)[0].get<std::string>());
    EXPECT_EQ(level["eventId"], "failed");
    EXPECT_EQ(level["last_chunk_name"], "C2");
    EXPECT_EQ(level["last_chunk_number"], 2);
    // The level counts across chunks: one tap in C1 and two in C2 make 3, while the chunk event
    // above carries just its own 2.
    EXPECT_EQ(level["taps"], 3);
    EXPECT_EQ(level["shots"], 1);
    EXPECT_EQ(Sent("trackLevelFailed").at(0)[3], "C2");
    EXPECT_EQ(Sent("level_restart").at(0).dump(), R"([2,0,"C2","Pistol"])");
}

TEST_F(LevelAnalytics, ALevelWonReportsItsLastChunkAndAChunkBeyondTheListSendsNothing)
{
    Play(0);
    LogAnalytics::LevelStarted(2, patterns, Game::GameDifficulty::Easy, nullptr, 0, false);
    EXPECT_EQ(Sent("chunk_started").size(), 5u) << "every chunk already active";
    // Index 0 is current and the second argument is true, so the chunk reported is number 5 minus
    // 0, C5.
    LogAnalytics::ChunkFinished(true, true, nullptr, false);
    LogAnalytics::LevelComplete();
    EXPECT_EQ(Sent("chunk_completed").at(0)[1], 5);
    const auto level = Engine::OrderedJson::parse(Sent("level_config").at(1)[0].get<std::string>());
    EXPECT_EQ(level["eventId"], "complete");
    EXPECT_EQ(level["last_chunk_name"], "C5");
    EXPECT_EQ(level["last_chunk_number"], 5);

    Play(4);
    LogAnalytics::ChunkFinished(true, false, nullptr, false); // list index 5: no such chunk
    // Still the one event from the win above; the call for a chunk outside the list added none.
    EXPECT_EQ(Sent("chunk_completed").size(), 1u);
}

// An enemy is named by its object alone. A hostage's name is followed by the cause: the gun's
// name, or "bomb" when the flag is set.
TEST_F(LevelAnalytics, FailTextsNameTheCulpritAndForAHostageWhatKilledIt)
{
    Engine::GameObject& hostageObject = Engine::GameObject::Create("Hostage_2");
    const auto& hostage = hostageObject.AddComponent<Game::Hostage>();
    Engine::GameObject& enemyObject = Engine::GameObject::Create("Enemy_4");
    const auto& enemy = enemyObject.AddComponent<Game::Ragdoll::KillableRagdoll>();

    EXPECT_EQ(LogAnalytics::FailText(nullptr, false), "");
    EXPECT_EQ(LogAnalytics::FailText(&enemy, false), "Enemy_4");
    EXPECT_EQ(LogAnalytics::FailText(&hostage, false), "Hostage_2_Pistol");
    EXPECT_EQ(LogAnalytics::FailText(&hostage, true), "Hostage_2_bomb");
    // This is a global setting, and the fixture's destructor sets it back to -1. While it is set,
    // the gun name gets the prefix "try_", and the hostage text follows along.
    GlobalSettings::BoosterWeaponId = 6; // a shotgun trial
    EXPECT_EQ(LogAnalytics::FailText(&hostage, false), "Hostage_2_try_Shotgun");
    EXPECT_EQ(LogAnalytics::GunName(), "try_Shotgun");
}

} // namespace
