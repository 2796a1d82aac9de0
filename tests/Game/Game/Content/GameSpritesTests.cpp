// The game's own pictures and display face, registered with the engine when the game starts.

#include "Engine/UI/FontAtlas.h"
#include "Engine/UI/SpriteAtlas.h"
#include "Game/Content/GameSprites.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace Engine;

TEST(GameSprites, EveryPictureIsRegisteredDrawnAndInColour)
{
    Game::GameSprites::Register(); // again: harmless
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    for (const char* name :
         {"button_green",      "button_yellow",     "button_blue",  "button_red",    "button_purple", "button_grey",
          "button_round_blue", "button_round_grey", "card",         "card_dark",     "ribbon",        "icon_coin",
          "icon_shield",       "icon_key",          "icon_pause",   "icon_settings", "icon_sound",    "icon_sound_off",
          "icon_music",        "icon_music_off",    "icon_haptics", "icon_lock",     "icon_play",     "icon_video",
          "icon_close",        "icon_restart",      "icon_skip",    "icon_skull",    "icon_missions", "icon_garage",
          "icon_look",         "icon_guns",         "icon_check",   "dot_on",        "dot_off"})
    {
        // Adds the picture's name to each failure below, which is why the checks don't print it
        // themselves.
        SCOPED_TRACE(name);
        const Sprite* s = atlas.Find(name);
        ASSERT_NE(s, nullptr);
        int opaque = 0, clear = 0, coloured = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x)
            {
                // The atlas is stored row by row with four bytes per pixel. For a sprite at (10,
                // 2) in an atlas 256 wide, its pixel (3, 1) starts at byte (3 * 256 + 10 + 3) * 4
                // = 3124.
                const uint8_t* p = &atlas.Pixels()[static_cast<size_t>((s->y + y) * atlas.Width() + s->x + x) * 4];
                // Each comparison adds 0 or 1. Alpha from 5 to 200, as on smoothed edges, counts
                // as neither opaque nor clear.
                opaque += p[3] > 200;
                clear += p[3] < 5;
                // A grey pixel has three equal channels, so one differing pair is enough to count
                // as colour. Faint pixels are left out.
                coloured += p[3] > 200 && (p[0] != p[1] || p[1] != p[2]);
            }
        // At least a tenth of the area must be solid: a 64 by 64 picture needs more than 4096 / 10
        // = 409 opaque pixels.
        EXPECT_GT(opaque, s->width * s->height / 10) << "mostly empty";
        EXPECT_GT(clear, 0) << "no transparent margin: it would be cut square";
        // Outlines are dark navy, not grey: every picture carries some colour.
        EXPECT_GT(coloured, 0);
    }
    // Buttons are nine-sliced around their rounded corners.
    EXPECT_GE(atlas.Find("button_green")->borderLeft, 44.0f);
}

TEST(GameSprites, HeadlinesUseTheInstalledDisplayFace)
{
    EXPECT_EQ(FontAtlas::DisplayFontPath(), Game::GameSprites::kDisplayFontPath);
    ASSERT_TRUE(std::filesystem::is_regular_file(Game::GameSprites::kDisplayFontPath))
        << "scripts/install-deps installs fonts-league-spartan";
    const FontAtlas& font = FontAtlas::Default();
    ASSERT_TRUE(font.Valid()) << font.Error();
    // If the display style fell back to the bold face, both advances would be equal, so a
    // difference shows that a separate face is in use.
    EXPECT_NE(font.GetGlyph('A', FontStyle::Display).advance, font.GetGlyph('A', FontStyle::Bold).advance);
    EXPECT_TRUE(font.HasGlyph('!', FontStyle::Display));
}
