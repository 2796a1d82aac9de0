// Pictures a game adds to the UI atlas before it is first built.

#include "Engine/UI/SpriteAtlas.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Registered while the test binary starts, as a game does, before anything builds the atlas.
SpriteDrawing Striped()
{
    SpriteDrawing d;
    d.name = "test_striped";
    d.width = 12;
    d.height = 6;
    d.border = 2.0f;
    d.draw = [](std::span<uint8_t> rgba, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                uint8_t* p = &rgba[static_cast<size_t>(y * w + x) * 4];
                p[0] = static_cast<uint8_t>(y * 40); // rows tell the top from the bottom
                p[1] = static_cast<uint8_t>(x * 20);
                p[2] = 7;
                p[3] = 255;
            }
    };
    return d;
}
const bool g_registered = SpriteAtlas::Register(Striped());
} // namespace

TEST(SpriteRegistration, ARegisteredPictureIsNamedAndCopiedIntoTheAtlasAsDrawn)
{
    ASSERT_TRUE(g_registered);
    EXPECT_TRUE(SpriteAtlas::IsKnown("test_striped"));
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    const Sprite* s = atlas.Find("test_striped");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 12);
    EXPECT_EQ(s->height, 6);
    EXPECT_FLOAT_EQ(s->borderLeft, 2.0f);
    EXPECT_FLOAT_EQ(s->borderBottom, 2.0f);
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x)
        {
            const uint8_t* p = &atlas.Pixels()[static_cast<size_t>((s->y + y) * atlas.Width() + s->x + x) * 4];
            ASSERT_EQ(p[0], y * 40) << x << "," << y;
            ASSERT_EQ(p[1], x * 20) << x << "," << y;
            ASSERT_EQ(p[2], 7);
            ASSERT_EQ(p[3], 255);
        }
    // Its texture coordinates frame exactly its pixels.
    EXPECT_FLOAT_EQ(s->u0 * atlas.Width(), static_cast<float>(s->x));
    EXPECT_FLOAT_EQ(s->v1 * atlas.Height(), static_cast<float>(s->y + s->height));
    // The engine's own pictures are all still there.
    EXPECT_NE(atlas.Find("panel"), nullptr);
    EXPECT_NE(atlas.Find("white"), nullptr);
}

TEST(SpriteRegistration, RefusesTakenOrEmptyNamesBadSizesAndLateRegistrations)
{
    auto with = [](auto change) {
        SpriteDrawing d = Striped();
        d.name = "test_other";
        change(d);
        return d;
    };
    EXPECT_FALSE(SpriteAtlas::Register(with([](SpriteDrawing& d) { d.name = "panel"; })));
    EXPECT_FALSE(SpriteAtlas::Register(with([](SpriteDrawing& d) { d.name = "test_striped"; })));
    EXPECT_FALSE(SpriteAtlas::Register(with([](SpriteDrawing& d) { d.name.clear(); })));
    EXPECT_FALSE(SpriteAtlas::Register(with([](SpriteDrawing& d) { d.width = 0; })));
    EXPECT_FALSE(SpriteAtlas::Register(with([](SpriteDrawing& d) { d.height = 4096; })));
    EXPECT_FALSE(SpriteAtlas::Register(with([](SpriteDrawing& d) { d.draw = nullptr; })));
    // Once built, the atlas no longer changes: a late name would never be drawn.
    (void)SpriteAtlas::Default();
    EXPECT_FALSE(SpriteAtlas::Register(with([](SpriteDrawing&) {})));
    EXPECT_FALSE(SpriteAtlas::IsKnown("test_other"));
}
