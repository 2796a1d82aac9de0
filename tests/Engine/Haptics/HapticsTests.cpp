/*
 * Plays haptic pulses in a headless game and reads them back from the static record that Haptics
 * keeps. The record is bounded, stores clamped values with the frame number, and is emptied when
 * another game is constructed.
 */
#include "Engine/Haptics/Haptics.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Haptics, PulsesAreRecordedClampedAndDroppedWhileSwitchedOff)
{
    Testing::HeadlessGame game;
    game.RunFrames(3);
    Haptics::PlayTransient(1.5f, 0.2f);
    Haptics::PlayContinuous(0.4f, -1.0f, 0.5f);
    ASSERT_EQ(Haptics::RecordedCount(), 2);
    EXPECT_EQ(Haptics::Recorded(0).kind, HapticKind::Transient);
    EXPECT_FLOAT_EQ(Haptics::Recorded(0).intensity, 1.0f);
    EXPECT_EQ(Haptics::Recorded(0).frame, 3);
    EXPECT_EQ(Haptics::Recorded(1).kind, HapticKind::Continuous);
    EXPECT_FLOAT_EQ(Haptics::Recorded(1).sharpness, 0.0f);
    EXPECT_FLOAT_EQ(Haptics::Recorded(1).duration, 0.5f);

    EXPECT_TRUE(Haptics::IsPlaying());
    game.RunSeconds(0.51);
    EXPECT_FALSE(Haptics::IsPlaying()) << "a continuous pulse lasts its duration of real time";

    Haptics::SetHapticsEnabled(false);
    Haptics::PlayTransient(1.0f, 1.0f);
    // The pulse played while switched off is neither recorded nor, as the total below shows,
    // counted.
    EXPECT_EQ(Haptics::RecordedCount(), 2);
    Haptics::SetHapticsEnabled(true);

    // The record keeps the newest pulses.
    for (int i = 0; i < Haptics::RecordCapacity + 5; ++i)
        Haptics::PlayTransient(static_cast<float>(i) / 100.0f, 0.5f);
    EXPECT_EQ(Haptics::RecordedCount(), Haptics::RecordCapacity);
    // The last pulse has i = RecordCapacity + 4. Intensity is clamped to 1, so this formula holds
    // only while RecordCapacity is at most 96.
    EXPECT_FLOAT_EQ(Haptics::Recorded(Haptics::RecordCapacity - 1).intensity, (Haptics::RecordCapacity + 4) / 100.0f);
    // Two pulses from the start plus RecordCapacity + 5 from the loop; the total keeps counting
    // those the record has let go.
    EXPECT_EQ(Haptics::TotalPlayed(), Haptics::RecordCapacity + 7);

    Testing::HeadlessGame next;
    EXPECT_EQ(Haptics::RecordedCount(), 0) << "each run starts clean";
}
