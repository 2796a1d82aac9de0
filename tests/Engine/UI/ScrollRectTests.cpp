/*
 * Scrolls a list of ten items inside a masked viewport and checks what moves, what can be hit and
 * what is drawn. Pointer input goes through EventSystem to the ScrollRect, which changes the
 * content's anchored position; layout then has to run before hit tests or screen rects show the
 * new place. The content hangs from the viewport's top edge, so its anchored y is 0 at the top of
 * the list and grows as the list is dragged up. The furthest it can go is 1590 - 800 = 790, the
 * height that does not fit.
 */
#include "Engine/UI/LinearLayoutGroup.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UiDrawList.h"
#include "UiTestSupport.h"

using namespace Engine;
using UiTest::ExpectRectNear;

namespace
{
constexpr int kItems = 10;
constexpr float kItemHeight = 150.0f, kSpacing = 10.0f;
constexpr float kContentHeight = kItems * kItemHeight + (kItems - 1) * kSpacing; // 1590

class ScrollRectTest : public UiTest::UiFixture
{
  protected:
    // The base SetUp must come first, since the canvas and the game are used right after it. The
    // tests start with clamped movement, and the elastic one switches mode itself.
    void SetUp() override
    {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas();
        // Viewport 600x800 at the screen centre: x 240..840, y 560..1360.
        viewport = &MakeCentered(canvas, "Viewport", {0, 0}, {600, 800});
        AddImage(*viewport, Color(0.1f, 0.1f, 0.1f));
        viewport->GetGameObject().AddComponent<RectMask>();
        scroll = &viewport->GetGameObject().AddComponent<ScrollRect>();
        scroll->movementType = ScrollMovementType::Clamped;
        // Stretched across the viewport with its pivot on the top edge. The height starts at 0 and
        // is set by the layout group, which fits the content to its items, so extra height grows
        // downward and leaves the top in place.
        content = &MakeRect(*viewport, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
        auto& list = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        list.spacing = kSpacing;
        list.childControlWidth = true;
        list.fitToContent = true;
        for (int i = 0; i < kItems; ++i)
        {
            // The width of 100 is a placeholder, as childControlWidth lets the group set it. The
            // height is kept and makes up the content's total.
            RectTransform& item = MakeCentered(*content, "Item" + std::to_string(i), {0, 0}, {100, kItemHeight});
            items.push_back(&AddImage(item, Color(0.2f + 0.05f * i, 0.5f, 0.8f)));
        }
        MakeButton(button, *items[0]->GetComponent<RectTransform>(), "Button", {0, 0}, {300, 100});
        scroll->content = Ref<RectTransform>(content);
        // One frame lays everything out, so each test starts with valid sizes and screen rects.
        game.RunFrames(1);
    }

    // Probes the vertical centre line of the screen, which runs through the viewport, the items
    // and the button, so only the height matters.
    Graphic* HitAt(float y) { return EventSystem::Raycast({540, y}); }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Image*> items;
    CountingButton button;
};
} // namespace

TEST_F(ScrollRectTest, DraggingMovesTheContentAndOnlyWhatTheViewportShowsIsHit)
{
    EXPECT_NEAR(content->Size().y, kContentHeight, 0.01f);
    // The first item covers y 1210..1360 and the button in its middle 1235..1335, so 1350 meets
    // the item alone while 1300 meets the button on top of it.
    EXPECT_EQ(HitAt(1350), items[0]);
    EXPECT_EQ(HitAt(1300), button.image);

    // Content follows the finger one to one, including the part of the drag before the threshold:
    // 300 pixels up gives exactly 300.
    Drag({540, 900}, {540, 1200});
    EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 0.01f);
    UiSystem::LayoutAll();
    // Content top now at 1660: screen y 1300 is 360 below it, inside the third item.
    EXPECT_EQ(HitAt(1300), items[2]);
    // The first item sits above the viewport: clipped away, nothing there to hit.
    const float firstCentre = items[0]->GetComponent<RectTransform>()->ScreenRect().Center().y;
    // Makes sure the probe point is really outside the viewport, at about 1585; otherwise the two
    // checks after it would prove nothing about clipping.
    EXPECT_GT(firstCentre, 1360.0f);
    EXPECT_EQ(HitAt(firstCentre), nullptr);
    EXPECT_FALSE(EventSystem::IsPointerOverUi(Vector2{540, firstCentre}));
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds)
{
    Drag({540, 900}, {540, 600}); // pulling down at the top
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-4f);

    // One drag of 750 pixels would stop 40 short of the 790 limit, so it takes two to push against
    // the end.
    Drag({540, 600}, {540, 1350});
    Drag({540, 600}, {540, 1350});
    EXPECT_NEAR(content->anchoredPosition.y, kContentHeight - 800.0f, 0.01f);
    UiSystem::LayoutAll();
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-4f);

    // The normalized position runs from 1 at the top to 0 at the bottom, so one half puts the
    // content at 395.
    scroll->SetNormalizedPosition({0, 0.5f});
    UiSystem::LayoutAll();
    EXPECT_NEAR(content->anchoredPosition.y, (kContentHeight - 800.0f) / 2, 0.01f);
}

TEST_F(ScrollRectTest, ElasticContentStretchesLessThanTheDragAndSpringsBack)
{
    scroll->movementType = ScrollMovementType::Elastic;
    EventSystem::ProcessPointer(0, {540, 900}, TouchPhase::Began);
    EventSystem::ProcessPointer(0, {540, 600}, TouchPhase::Moved);
    // Read while the finger is still down, before any spring back. The bounds show that the
    // content gives way to the pull, but by less than the 300 pixels dragged.
    const float stretched = content->anchoredPosition.y;
    EXPECT_LT(stretched, -20.0f);
    EXPECT_GT(stretched, -300.0f);
    EventSystem::ProcessPointer(0, {540, 600}, TouchPhase::Ended);
    game.RunSeconds(1.0);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, AFlickKeepsGlidingAndSlowsToAStop)
{
    Vector2 at{540, 700};
    EventSystem::ProcessPointer(0, at, TouchPhase::Began);
    for (int i = 0; i < 6; ++i)
    {
        at.y += 30;
        EventSystem::ProcessPointer(0, at, TouchPhase::Moved);
        // A frame passes after each move, so the 30 pixel steps are spread over time and give the
        // scroll rect a speed to measure. The release follows directly, with no idle frame to let
        // that speed fade.
        game.RunFrames(1);
    }
    EventSystem::ProcessPointer(0, at, TouchPhase::Ended);
    const float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->Velocity().y, 500.0f);
    game.RunFrames(10);
    const float gliding = content->anchoredPosition.y;
    EXPECT_GT(gliding, released + 20.0f);
    game.RunSeconds(4.0);
    // Exactly zero, not merely small: the glide has to end rather than creep on for ever.
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    EXPECT_LE(content->anchoredPosition.y, kContentHeight - 800.0f + 0.01f);
    EXPECT_GT(content->anchoredPosition.y, gliding);
}

TEST_F(ScrollRectTest, ADragThatStartsOnAButtonInsideDoesNotClickIt)
{
    const Vector2 onButton = button.rect->ScreenRect().Center();
    // The press lands on the button, but once the pointer has moved far enough the scroll rect
    // takes over and the release no longer counts as a click.
    Drag(onButton, onButton + Vector2{0, 200});
    EXPECT_EQ(button.clicks, 0);
    EXPECT_NEAR(content->anchoredPosition.y, 200.0f, 0.01f);

    // Brings the button back from above the viewport. The layout pass must precede reading its
    // rect, or the tap would go to the old place.
    scroll->SetNormalizedPosition({0, 1});
    UiSystem::LayoutAll();
    // A small wobble under the drag threshold is still a tap.
    const Vector2 now = button.rect->ScreenRect().Center();
    EventSystem::ProcessPointer(0, now, TouchPhase::Began);
    // The wobble is 5 pixels long, from offsets of 4 and 3.
    EventSystem::ProcessPointer(0, now + Vector2{4, 3}, TouchPhase::Moved);
    EventSystem::ProcessPointer(0, now + Vector2{4, 3}, TouchPhase::Ended);
    EXPECT_EQ(button.clicks, 1);
}

TEST_F(ScrollRectTest, ContentIsDrawnClippedToTheViewport)
{
    UiDrawList list;
    UiSystem::BuildDrawList(list);
    ASSERT_GE(list.commands.size(), 2u);
    // Background and items use sprites alike, so it is the change of clip that puts them in
    // separate commands.
    EXPECT_FALSE(list.commands[0].clip) << "the viewport's own background is not clipped";
    bool sawClipped = false;
    for (const UiDrawCommand& c : list.commands)
    {
        if (!c.clip)
            continue;
        sawClipped = true;
        ExpectRectNear(Rect(c.clipX, c.clipY, c.clipWidth, c.clipHeight), Rect(240, 560, 600, 800));
    }
    // Without this the loop would pass even if no command carried a clip.
    EXPECT_TRUE(sawClipped);
}
