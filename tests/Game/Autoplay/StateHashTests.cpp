// The run's state hash: it sees what decides the game and nothing of how it was stored.
#include "Autoplay/StateHash.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/Prefs.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>

TEST(AutoplayStateHash, SavedValuesCountWhateverOrderTheyWereWrittenInAndEveryChangeShows)
{
    Testing::HeadlessGame game;
    // Each call puts in a new, empty store first, so the hash cannot depend on values from the
    // call before.
    auto hashWith = [](const std::vector<std::pair<std::string, int>>& values) {
        Engine::Prefs::SetStore(std::make_unique<Engine::MemoryPrefsStore>());
        for (const auto& [key, value] : values)
            Engine::Prefs::SetInt(key, value);
        return Autoplay::HashGameState();
    };
    // Taken before the first hash, so restoring it later brings back the generator state that went
    // into `ab`.
    const auto before = Engine::Random::GetState();
    const std::uint64_t ab = hashWith({{"a", 1}, {"b", 2}, {"level", 3}});
    EXPECT_EQ(hashWith({{"level", 3}, {"b", 2}, {"a", 1}}), ab);
    EXPECT_NE(hashWith({{"a", 1}, {"b", 2}, {"level", 4}}), ab);
    EXPECT_NE(hashWith({{"a", 1}, {"b", 2}}), ab);

    // Called for its effect on the store: it brings back the values behind `ab`, so the
    // differences below come from the time scale or the generator alone.
    hashWith({{"a", 1}, {"b", 2}, {"level", 3}});
    Engine::Time::SetTimeScale(0.5f);
    EXPECT_NE(Autoplay::HashGameState(), ab) << "the time scale";
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Autoplay::HashGameState(), ab);
    Engine::Random::Value();
    EXPECT_NE(Autoplay::HashGameState(), ab) << "the shared generator";
    Engine::Random::SetState(before);
    EXPECT_EQ(Autoplay::HashGameState(), ab) << "reading the hash changes nothing";

    // The text is padded to 16 hex digits, so 0xabc gets 13 leading zeros.
    EXPECT_EQ(Autoplay::HashText(0xabcull), "0000000000000abc");
}
