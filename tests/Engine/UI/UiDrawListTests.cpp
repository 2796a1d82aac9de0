/*
 * Builds draw lists from small canvases and inspects the vertices, indices and commands that come
 * out. Each test sets up its graphics, calls Build and reads the fixture's list, which every call
 * fills afresh; Build is needed again after a change. A command covers a run of indices drawn with
 * one texture, and the order of commands and vertices is the order of drawing, back to front. The
 * canvas is at scale 1 here, so layout units and pixels are the same. The last test reads the
 * sprite atlas directly and needs no canvas.
 */
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/SpriteAtlas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiDrawList.h"
#include "UiTestSupport.h"

#include <cmath>
#include <set>

using namespace Engine;

namespace
{
class UiDrawListTest : public UiTest::UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        canvas = &MakeCanvas();
    }

    // Overwrites the member list, so references and pointers into its vertices or commands must
    // not be kept across calls.
    const UiDrawList& Build()
    {
        UiSystem::BuildDrawList(list);
        return list;
    }

    /// Area covered by the triangles of one command, in square pixels.
    float Area(const UiDrawCommand& c) const
    {
        float area = 0.0f;
        for (uint32_t i = c.firstIndex; i + 2 < c.firstIndex + c.indexCount + 1; i += 3)
        {
            const UiVertex& a = list.vertices[list.indices[i]];
            const UiVertex& b = list.vertices[list.indices[i + 1]];
            const UiVertex& d = list.vertices[list.indices[i + 2]];
            // Half the cross product of two edges, made positive so that winding does not matter.
            // A 400x200 quad is two triangles of 40000 each, 80000 in all. Overlapping triangles
            // would count twice, so a matching area also shows that the pieces do not overlap.
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }

    Canvas* canvas = nullptr;
    UiDrawList list;
};
} // namespace

TEST_F(UiDrawListTest, SimpleImageIsOneQuadOverItsScreenRect)
{
    RectTransform& rect = MakeRect(*canvas, "Badge", {0, 0}, {0, 0}, {100, 200}, {300, 150}, {0, 0});
    Image& image = AddImage(rect, Color(1.0f, 0.5f, 0.0f, 1.0f));
    image.sprite = "circle";
    // The group sits on the image's own object, and its alpha applies to that image: 1.0 * 0.5 of
    // 255 rounds to 128.
    CanvasGroup& group = rect.GetGameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    // The four corners are shared by two triangles, hence 4 vertices but 6 indices.
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.commands[0].texture, UiSystem::SpriteTexture());
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    const Sprite& circle = *SpriteAtlas::Default().Find("circle");
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const UiVertex& v : list.vertices)
    {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        EXPECT_EQ(v.r, 255);
        EXPECT_EQ(v.g, 128);
        EXPECT_EQ(v.b, 0);
        EXPECT_EQ(v.a, 128) << "the group's alpha multiplies the colour's";
        // The bottom of the rect samples the sprite's last rows (v grows down the atlas).
        EXPECT_EQ(v.v, v.y == 200.0f ? circle.v1 : circle.v0);
        // Exact comparison works because the corners are whole numbers at scale 1. Together with
        // the line before, it ties each corner of the rect to its corner of the sprite, so a
        // flipped or turned picture would fail.
        EXPECT_EQ(v.u, v.x == 100.0f ? circle.u0 : circle.u1);
    }
    EXPECT_EQ(minX, 100.0f);
    EXPECT_EQ(maxX, 400.0f);
    EXPECT_EQ(minY, 200.0f);
    EXPECT_EQ(maxY, 350.0f);
    // Texture numbers index this array, so it must reach past the font's entry even though nothing
    // here draws text.
    EXPECT_GT(list.textures.size(), static_cast<size_t>(UiSystem::FontTexture()));
    EXPECT_EQ(list.textures[UiSystem::SpriteTexture()].width, SpriteAtlas::Default().Width());
}

TEST_F(UiDrawListTest, SlicedPanelKeepsItsCornersWhenStretched)
{
    RectTransform& rect = MakeRect(*canvas, "Panel", {0, 0}, {0, 0}, {0, 0}, {800, 400}, {0, 0});
    Image& image = AddImage(rect);
    image.sprite = "panel";
    image.imageType = ImageType::Sliced;
    const float border = SpriteAtlas::Default().Find("panel")->borderLeft;
    Build();
    // Three columns by three rows of pieces, each with four vertices of its own.
    ASSERT_EQ(list.vertices.size(), 9u * 4u);
    // The bottom-left quad is exactly the border, whatever the panel's size.
    EXPECT_EQ(list.vertices[0].x, 0.0f);
    // Vertex 0 is the piece's lower left corner and vertex 2 the opposite one, so vertex 2 gives
    // the border's width and height.
    EXPECT_EQ(list.vertices[2].x, border);
    EXPECT_EQ(list.vertices[2].y, border);
    // The nine pieces together cover the panel once, with no gaps.
    EXPECT_NEAR(Area(list.commands[0]), 800.0f * 400.0f, 0.5f);

    // Smaller than two borders: the borders shrink together.
    rect.sizeDelta = {60, 400};
    Build();
    // Half of the 60 pixel width goes to each side, so the left and right borders meet in the
    // middle instead of crossing.
    EXPECT_EQ(list.vertices[2].x, 30.0f);
}

TEST_F(UiDrawListTest, FilledImagesCoverTheirFillOfTheRect)
{
    RectTransform& rect = MakeRect(*canvas, "Bar", {0, 0}, {0, 0}, {100, 100}, {400, 200}, {0, 0});
    Image& image = AddImage(rect);
    image.imageType = ImageType::Filled;
    struct Case
    {
        FillMethod method;
        int origin;
        float fill;
        bool clockwise;
        Rect bounds; // of the filled part; empty to check the area only
    };
    // For straight fills, origin 0 is the left or bottom edge and 1 the opposite one. A quarter of
    // 400 from the right therefore covers x 400..500. The radial rows vary the origin and
    // direction; those that do not form a rectangle are checked by area alone.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, true, Rect(100, 100, 100, 200)},
        {FillMethod::Horizontal, 1, 0.25f, true, Rect(400, 100, 100, 200)},
        {FillMethod::Vertical, 0, 0.5f, true, Rect(100, 100, 400, 100)},
        {FillMethod::Vertical, 1, 0.5f, true, Rect(100, 200, 400, 100)},
        // From the bottom, clockwise (toward the left) or not: a quarter is one lower quadrant.
        {FillMethod::Radial360, 0, 0.25f, true, Rect(100, 100, 200, 100)},
        {FillMethod::Radial360, 0, 0.25f, false, Rect(300, 100, 200, 100)},
        {FillMethod::Radial360, 0, 0.125f, true, {}},
        {FillMethod::Radial360, 2, 0.375f, true, {}},
        {FillMethod::Radial360, 1, 0.5f, false, {}},
        {FillMethod::Radial360, 3, 0.625f, true, {}},
        {FillMethod::Radial360, 0, 1.0f, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " fill " << c.fill
                                        << (c.clockwise ? " cw" : " ccw"));
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.fill;
        image.fillClockwise = c.clockwise;
        Build();
        ASSERT_EQ(list.commands.size(), 1u);
        // Eighths of a turn end on corners or edge middles, which split the rect's area evenly.
        EXPECT_NEAR(Area(list.commands[0]), 400.0f * 200.0f * c.fill, 1.0f);
        // A default rect has no width and marks a case without bounds.
        if (c.bounds.width > 0)
        {
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            // All the vertices can be taken, because the single command asserted above owns them.
            for (const UiVertex& v : list.vertices)
            {
                minX = std::min(minX, v.x);
                minY = std::min(minY, v.y);
                maxX = std::max(maxX, v.x);
                maxY = std::max(maxY, v.y);
            }
            UiTest::ExpectRectNear(Rect::MinMaxRect(minX, minY, maxX, maxY), c.bounds);
        }
    }
    // In between, the area grows with the fill.
    image.fillMethod = FillMethod::Radial360;
    float previous = 0.0f;
    // Origin and direction are still those of the last case. Rounding in the repeated addition
    // means the loop may not land on 1.0 exactly; the full fill is covered by the table.
    for (float fill = 0.05f; fill <= 1.0f; fill += 0.05f)
    {
        image.fillAmount = fill;
        Build();
        const float area = Area(list.commands[0]);
        EXPECT_GT(area, previous) << fill;
        previous = area;
    }
    image.fillAmount = 0.0f;
    Build();
    // An empty fill gives no geometry at all, not triangles of zero size.
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(UiDrawListTest, GraphicsDrawInHierarchyOrderBatchedByTexture)
{
    RectTransform& back = MakeCentered(*canvas, "Back", {0, 0}, {500, 500});
    AddImage(back, Color(0.2f, 0.2f, 0.2f));
    RectTransform& icon = MakeCentered(back, "Icon", {0, 100}, {100, 100});
    AddImage(icon).sprite = "star";
    RectTransform& label = MakeCentered(back, "Label", {0, -100}, {400, 80});
    Text& text = label.GetGameObject().AddComponent<Text>();
    text.text = "Play";
    RectTransform& badge = MakeCentered(*canvas, "Badge", {200, 200}, {80, 80});
    Image& badgeImage = AddImage(badge, Color::Red());
    Build();
    // Back and Icon share the sprite atlas; the label switches to the font; the badge switches back.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, UiSystem::SpriteTexture());
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].texture, UiSystem::FontTexture());
    // One quad of six indices for each letter of "Play".
    EXPECT_EQ(list.commands[1].indexCount, 4u * 6u);
    EXPECT_EQ(list.commands[2].texture, UiSystem::SpriteTexture());
    // The last vertex belongs to the graphic drawn on top, so its red shows that the badge comes
    // last.
    const UiVertex& last = list.vertices.back();
    EXPECT_EQ(last.r, 255);
    EXPECT_EQ(last.g, 0);

    // Hidden, disabled and fully transparent graphics draw nothing.
    badge.GetGameObject().SetActive(false);
    text.SetEnabled(false);
    back.GetGameObject().GetComponent<Image>()->color.a = 0.0f;
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    // What remains is the icon's one quad. Its parent's colour is fully transparent, but that
    // hides only the parent's own image.
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    (void)badgeImage;
}

TEST_F(UiDrawListTest, TextEffectsDrawUnderTheLetters)
{
    RectTransform& label = MakeCentered(*canvas, "Label", {0, 0}, {600, 100});
    Text& text = label.GetGameObject().AddComponent<Text>();
    text.text = "Hi <color=#00FF00>go</color>";
    text.color = Color(1, 1, 1, 0.5f);
    text.effect = TextEffect::Outline;
    text.effectColor = Color::Black();
    text.effectDistance = {3, 3};
    Build();
    // H, i, g and o; the space and the tags make no quads. With four copies and the letters
    // themselves that is 5 * 4 * 4 = 80 vertices.
    const size_t letters = 4;
    ASSERT_EQ(list.vertices.size(), 5 * letters * 4);
    // Four outline copies first, in the effect colour, then the letters themselves.
    EXPECT_EQ(list.vertices[0].r, 0);
    // The effect colour is opaque, so this alpha comes from the text's own 0.5.
    EXPECT_EQ(list.vertices[0].a, 128);
    // The letters begin after the copies, at vertex 64. The pointer is good until the next Build.
    const UiVertex* letter = &list.vertices[4 * letters * 4];
    EXPECT_EQ(letter[0].r, 255);
    EXPECT_EQ(letter[0].a, 128);
    // Two letters of four vertices on, the g, which is the first one inside the colour tag.
    const UiVertex& tagged = letter[2 * 4];
    EXPECT_EQ(tagged.r, 0);
    EXPECT_EQ(tagged.g, 255);
    EXPECT_EQ(tagged.a, 128) << "a tagged colour still fades with the text";
    // The outline copies sit offset from the letter by the distance.
    EXPECT_NEAR(list.vertices[0].x - letter[0].x, 3.0f, 1e-3f);
}

TEST(SpriteAtlas, EverySpriteIsDrawnAndNamedOnce)
{
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    std::set<std::string_view> names;
    for (std::string_view name : SpriteAtlas::Names())
    {
        SCOPED_TRACE(std::string(name));
        // insert reports false for a name already present, so a repeated name fails here.
        EXPECT_TRUE(names.insert(name).second) << "named twice";
        const Sprite* s = atlas.Find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(SpriteAtlas::IsKnown(name));
        int opaque = 0, clear = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x)
            {
                // Four bytes a pixel, of which the last is alpha. The sprite's own x and y place
                // it within the atlas rows.
                uint8_t a = atlas.Pixels()[((s->y + y) * atlas.Width() + s->x + x) * 4 + 3];
                opaque += a > 250;
                clear += a < 5;
            }
        EXPECT_GT(opaque + clear, 0);
        // These three are exempt from the solid coverage check; for the others more than a
        // twentieth of the pixels must be nearly opaque. For a 64x64 sprite that means over 204.
        if (name != "glow" && name != "shadow" && name != "gradient")
        {
            EXPECT_GT(opaque, s->width * s->height / 20) << "mostly empty";
        }
    }
    EXPECT_EQ(atlas.Find("no such sprite"), nullptr);
    const Sprite& white = atlas.White();
    // Texture coordinates run from 0 to 1, so multiplying by the atlas size gives the pixel that a
    // plain coloured image samples. It must be opaque, or such images would come out faded.
    const int cx = static_cast<int>(white.u0 * atlas.Width()), cy = static_cast<int>(white.v0 * atlas.Height());
    EXPECT_EQ(atlas.Pixels()[(cy * atlas.Width() + cx) * 4 + 3], 255) << "white samples inside its solid area";
}
