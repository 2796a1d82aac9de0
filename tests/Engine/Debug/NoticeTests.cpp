#include "Engine/Debug/BitmapFont.h"
#include "Engine/Debug/DebugOverlay.h"
#include "Engine/Debug/Notice.h"
#include "Engine/Input/Input.h"
#include "Support/HeadlessGame.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
std::vector<std::string> NoticeLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(UnsavedProgressNotice, IsDrawnAcrossTheTopWhetherOrNotTheDebugPanelIsShown)
{
    Testing::HeadlessGame game; // 1080 pixels wide: 4-pixel font pixels, 43 characters a line
    game.RunFrames(1);
    EXPECT_EQ(DebugOverlay::DrawList(), nullptr);

    const std::string notice = "Progress will not be saved this time: the save file or its folder is read-only. "
                               "Saved progress was loaded.";
    Notice::Post(notice);
    Notice::Post("A second notice.");
    game.RunFrames(1);
    EXPECT_FALSE(DebugOverlay::IsVisible());
    const UiDrawList* list = DebugOverlay::DrawList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->commands.size(), 2u); // the band, then its text

    // Wrapped at spaces to the screen's width, every word kept, each notice on lines of its own.
    const std::vector<std::string> lines = NoticeLines(DebugOverlay::NoticeText());
    ASSERT_GE(lines.size(), 4u);
    std::string joined;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    {
        EXPECT_LE(lines[i].size(), 43u) << lines[i];
        EXPECT_NE(lines[i].back(), ' ');
        joined += (joined.empty() ? "" : " ") + lines[i];
    }
    EXPECT_EQ(joined, notice);
    EXPECT_EQ(lines.back(), "A second notice.");

    // The band spans the top of the screen and its text sits inside it.
    float bandBottom = 1e9f, bandTop = 0.0f, bandRight = 0.0f;
    for (uint32_t i = 0; i < list->commands[0].indexCount; ++i)
    {
        const auto& v = list->vertices[list->indices[list->commands[0].firstIndex + i]];
        bandBottom = std::min(bandBottom, v.y);
        bandTop = std::max(bandTop, v.y);
        bandRight = std::max(bandRight, v.x);
    }
    EXPECT_EQ(bandTop, 1920.0f);
    EXPECT_EQ(bandRight, 1080.0f);
    EXPECT_LE(bandBottom, 1920.0f - static_cast<float>(lines.size()) * BitmapFont::CellHeight * 4.0f);

    // With the panel shown it comes below the notices.
    Input::QueueKey(DebugOverlay::ToggleKey, true);
    game.RunFrames(1);
    Input::QueueKey(DebugOverlay::ToggleKey, false);
    ASSERT_TRUE(DebugOverlay::IsVisible());
    list = DebugOverlay::DrawList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->commands.size(), 4u);
    for (uint32_t i = 0; i < list->commands[2].indexCount; ++i)
        EXPECT_LT(list->vertices[list->indices[list->commands[2].firstIndex + i]].y, bandBottom);
    DebugOverlay::SetVisible(false);
    Notice::Clear();
}
} // namespace
