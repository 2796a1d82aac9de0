/*
 * Builds small canvases, runs the layout and compares the resulting screen rectangles with figures
 * worked out by hand. Most tests create rects first and then call UiSystem::LayoutAll, because
 * screen rects, corners and drawables are read from the results of that pass. Layout units are
 * multiplied by the canvas scale factor to give pixels, with y growing upward from the bottom of
 * the screen. The tween and scale tests also check the link with the Transform, which can both
 * drive a rect and be driven by it.
 */
#include "Engine/Tween/Tweens.h"
#include "UiTestSupport.h"

#include <cmath>
#include <functional>

using namespace Engine;
using UiTest::ExpectRectNear;

namespace
{
// Size in pixels, kept as floats for the ratios below. The first two shapes are both 9:16, so
// width and height give the same scale; at 3:4 the tablet makes the two ratios differ.
struct Screen
{
    float width;
    float height;
};

// Phone, bigger phone, tablet (wider than the reference shape).
constexpr Screen kScreens[] = {{1080, 1920}, {1440, 2560}, {1536, 2048}};

class RectLayout : public UiTest::UiFixture
{
};
} // namespace

TEST_F(RectLayout, AnchoredRectsLandWhereTheAnchorsSayOnPhoneAndTabletScreens)
{
    struct Case
    {
        const char* name;
        Vector2 anchorMin, anchorMax, position, size, pivot;
        // Expected screen rect from the screen size and the scale factor, worked out by hand.
        std::function<Rect(float w, float h, float s)> expected;
    };
    // When both anchors of an axis coincide, size is the rect's own length; when they span the
    // parent, size is added to the parent's length. BottomBar therefore spans the width less 80,
    // which leaves 40 at each side. InsetPanel is 200 shorter than the canvas and its centre sits
    // 50 below the middle, so its bottom edge lies at 50 and its top 150 below the canvas top.
    const Case cases[] = {
        {"TopLeftBadge",
         {0, 1},
         {0, 1},
         {40, -60},
         {200, 100},
         {0, 1},
         [](float, float h, float s) { return Rect(40 * s, h - 60 * s - 100 * s, 200 * s, 100 * s); }},
        {"BottomBar",
         {0, 0},
         {1, 0},
         {0, 30},
         {-80, 150},
         {0.5f, 0},
         [](float w, float, float s) { return Rect(40 * s, 30 * s, w - 80 * s, 150 * s); }},
        {"CentreButton",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, -200},
         {500, 160},
         {0.5f, 0.5f},
         [](float w, float h, float s) { return Rect(w / 2 - 250 * s, h / 2 - 280 * s, 500 * s, 160 * s); }},
        {"RightMiddle",
         {1, 0.5f},
         {1, 0.5f},
         {-20, 0},
         {120, 120},
         {1, 0.5f},
         [](float w, float h, float s) { return Rect(w - 140 * s, h / 2 - 60 * s, 120 * s, 120 * s); }},
        {"InsetPanel",
         {0, 0},
         {1, 1},
         {0, -50},
         {-100, -200},
         {0.5f, 0.5f},
         [](float w, float h, float s) { return Rect(50 * s, 50 * s, w - 100 * s, h - 200 * s); }},
    };

    Canvas& canvas = MakeCanvas();
    // Filled in the order of cases, so rects[i] belongs to cases[i], and rects[2] is CentreButton.
    // Inserting a case ahead of that one would hang the icon on another parent.
    std::vector<RectTransform*> rects;
    for (const Case& c : cases)
        rects.push_back(&MakeRect(canvas, c.name, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot));
    // An icon inside the centre button, anchored to its left edge.
    RectTransform& icon = MakeRect(*rects[2], "Icon", {0, 0.5f}, {0, 0.5f}, {24, 0}, {100, 100}, {0, 0.5f});

    for (const Screen& screen : kScreens)
    {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        // The same objects are laid out again for each size, so a value left over from the
        // previous screen would show up as a wrong rectangle.
        UiSystem::SetScreenSize({screen.width, screen.height});
        UiSystem::LayoutAll();
        // Expand: the whole 1080x1920 reference fits, the canvas grows along the other side.
        const float s = std::min(screen.width / 1080.0f, screen.height / 1920.0f);
        // On the tablet the ratios are 1.4222 and 1.0667, so s is 1.0667 and the canvas measures
        // 1440x1920 units: the reference height, with extra width.
        EXPECT_NEAR(canvas.ScaleFactor(), s, 1e-5f);
        EXPECT_NEAR(canvas.Size().x, screen.width / s, 0.01f);
        EXPECT_NEAR(canvas.Size().y, screen.height / s, 0.01f);
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            SCOPED_TRACE(cases[i].name);
            // The tolerance is in pixels and allows for float rounding after scaling.
            ExpectRectNear(rects[i]->ScreenRect(), cases[i].expected(screen.width, screen.height, s), 0.02f);
        }
        const Rect button = rects[2]->ScreenRect();
        // The expected place is derived from the button's actual rect, so the icon check is about
        // the offset from its parent alone: 24 units in from the left edge and centred in height.
        ExpectRectNear(icon.ScreenRect(), Rect(button.x + 24 * s, button.Center().y - 50 * s, 100 * s, 100 * s), 0.02f);
    }
}

TEST_F(RectLayout, ScaleFactorFollowsTheMatchMode)
{
    struct Case
    {
        UiScaleMode scaleMode;
        ScreenMatchMode mode;
        float match;
        float expected; // on a 1536x2048 tablet
    };
    // The two candidate scales for this screen, about 1.4222 by width and 1.0667 by height.
    const float sx = 1536.0f / 1080.0f, sy = 2048.0f / 1920.0f;
    // Match 0 takes the width ratio and 1 the height ratio; 0.5 gives their geometric mean, about
    // 1.2317, rather than the plain average of 1.2444. Expand takes the smaller ratio and Shrink
    // the larger. In the constant pixel mode the screen size drops out and the canvas's own
    // scaleFactor comes back.
    const Case cases[] = {
        {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, sx},
        {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, sy},
        {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(sx * sy)},
        {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, sy},
        {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.0f, sx},
        {UiScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0.0f, 2.0f},
    };
    Canvas& canvas = MakeCanvas();
    // Set for all the cases, although the expected values show that it counts only in the
    // ConstantPixelSize one.
    canvas.scaleFactor = 2.0f;
    for (const Case& c : cases)
    {
        canvas.uiScaleMode = c.scaleMode;
        canvas.screenMatchMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        // The screen size is passed in directly, so no layout pass is needed between changes of
        // mode.
        EXPECT_NEAR(canvas.ComputeScaleFactor({1536, 2048}), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " " << c.match;
    }
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeCentered(canvas, "Panel", {0, 0}, {400, 300});
    UiSystem::LayoutAll();
    // The canvas is at scale 1 on a 1080x1920 screen: the centre is (540, 960), and taking off
    // half of 400x300 gives the corner (340, 810).
    ExpectRectNear(panel.ScreenRect(), Rect(340, 810, 400, 300));

    // A tween on the Transform is a move of the rect: layout keeps it and reports it as anchored.
    Tweens::LocalMove(panel.GetTransform(), panel.GetTransform().LocalPosition() + Vector3{100, -50, 0}, 0.5f);
    // Longer than the 0.5 second tween, so the end position has been reached and no intermediate
    // value is compared.
    game.RunSeconds(0.6);
    EXPECT_NEAR(panel.anchoredPosition.x, 100.0f, 0.01f);
    EXPECT_NEAR(panel.anchoredPosition.y, -50.0f, 0.01f);
    ExpectRectNear(panel.ScreenRect(), Rect(440, 760, 400, 300));

    // And the other way round: the anchored position moves the Transform.
    panel.anchoredPosition = {0, 200};
    UiSystem::LayoutAll();
    // The anchors and pivot are all at the centre, so the anchored and the local position have
    // equal values here. With the previous x offset gone too, the corner goes back to x 340 and up
    // to y 810 + 200 = 1010.
    EXPECT_NEAR(panel.GetTransform().LocalPosition().y, 200.0f, 0.01f);
    ExpectRectNear(panel.ScreenRect(), Rect(340, 1010, 400, 300));
}

TEST_F(RectLayout, TransformScaleAndRotationShapeTheDrawnRect)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& popup = MakeCentered(canvas, "PopUp", {0, 0}, {600, 400});
    RectTransform& child = MakeRect(popup, "Corner", {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1});

    // Scale leaves the rect's size in layout units alone; only the drawn corners change.
    popup.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    UiSystem::LayoutAll();
    // Scaled about the pivot (the screen centre); the child shrinks with it toward that point.
    ExpectRectNear(popup.ScreenRect(), Rect(540 - 150, 960 - 100, 300, 200));
    // The child's top right corner stays on the popup's, now at (690, 1060), and its 100 units are
    // drawn as 50 pixels.
    ExpectRectNear(child.ScreenRect(), Rect(540 + 150 - 50, 960 + 100 - 50, 50, 50));

    popup.GetTransform().SetLocalScale(Vector3::One());
    popup.GetTransform().SetLocalEulerAngles({0, 0, 90});
    UiSystem::LayoutAll();
    // A quarter turn swaps the sides, so the upright bounds of the 600x400 popup are 400 wide and
    // 600 tall about the same centre.
    ExpectRectNear(popup.ScreenRect(), Rect(540 - 200, 960 - 300, 400, 600));
    std::array<Vector3, 4> world{};
    popup.GetWorldCorners(world);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(world[i].x, popup.ScreenCorners()[i].x, 0.01f) << "world space under a canvas is the screen";
        EXPECT_NEAR(world[i].y, popup.ScreenCorners()[i].y, 0.01f);
    }
    Vector2 local;
    // Asserted because local is read next and holds a useful result only when the call succeeds.
    ASSERT_TRUE(popup.ScreenPointToLocalPoint({540, 960 + 250}, local));
    EXPECT_NEAR(local.x, 250.0f, 0.01f); // +90 degrees about z turns local +x to screen +y
    EXPECT_NEAR(local.y, 0.0f, 0.01f);
}

TEST_F(RectLayout, InactiveObjectsAndObjectsWithoutRectsAreSkipped)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& shown = MakeCentered(canvas, "Shown", {0, 0}, {100, 100});
    RectTransform& hidden = MakeCentered(canvas, "Hidden", {0, 0}, {100, 100});
    AddImage(shown);
    AddImage(hidden);
    // Has a Transform but no RectTransform, so layout stops there: the rect below it never becomes
    // a drawable, even though it has an image and is active.
    GameObject& plain = GameObject::Create("Plain", &canvas.GetTransform());
    RectTransform& belowPlain = MakeCentered(plain.GetTransform(), "Below", {0, 0}, {10, 10});
    AddImage(belowPlain);
    hidden.GetGameObject().SetActive(false);
    UiSystem::LayoutAll();
    // Asserted before the element is read. The one entry left must be the rect that is active and
    // has an unbroken chain of rects up to the canvas.
    ASSERT_EQ(canvas.Drawables().size(), 1u);
    EXPECT_EQ(canvas.Drawables()[0], &shown);
}
