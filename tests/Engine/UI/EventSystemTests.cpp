#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "UiTestSupport.h"

using namespace Engine;

namespace
{
class EventSystemTest : public UiTest::UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        canvas = &MakeCanvas();
        // 400x200 centred 300 units above the screen centre: x 340..740, y 1160..1360.
        MakeButton(play, *canvas, "Play", {0, 300}, {400, 200});
        UiSystem::LayoutAll();
    }

    Canvas* canvas = nullptr;
    CountingButton play;
};
} // namespace

TEST_F(EventSystemTest, TapOnAButtonClicksAndCountsAsOverUiTapBesideItDoesNot)
{
    struct Case
    {
        const char* name;
        Vector2 at;
        bool onButton;
    };
    const Case cases[] = {
        {"centre", {540, 1260}, true},          {"inside left edge", {341, 1260}, true},
        {"inside top edge", {540, 1359}, true}, {"just left of it", {338, 1260}, false},
        {"just above it", {540, 1362}, false},  {"far below", {540, 300}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int before = play.clicks;
        EventSystem::ProcessPointer(3, c.at, TouchPhase::Began);
        EXPECT_EQ(EventSystem::IsPointerOverUi(3), c.onButton);
        EventSystem::ProcessPointer(3, c.at, TouchPhase::Ended);
        // Still answered for the event that lifted the finger, so the game can ask in the same frame.
        EXPECT_EQ(EventSystem::IsPointerOverUi(3), c.onButton);
        EXPECT_EQ(EventSystem::IsPointerOverUi(c.at), c.onButton);
        EXPECT_EQ(play.clicks - before, c.onButton ? 1 : 0);
    }
    EXPECT_FALSE(EventSystem::IsPointerOverUi(42)) << "a pointer never seen is not over UI";
}

TEST_F(EventSystemTest, RaycastTargetAndGroupsDecideWhatTheTapReaches)
{
    const Vector2 centre{540, 1260};
    RectTransform& overlay = MakeCentered(*canvas, "Overlay", {0, 300}, {600, 400});
    Image& overlayImage = AddImage(overlay, Color(0, 0, 0, 0.5f));

    // A raycast target drawn over the button takes the tap (and it is still over UI).
    Tap(centre);
    EXPECT_EQ(play.clicks, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUi(0));
    EXPECT_EQ(EventSystem::Raycast(centre), &overlayImage);

    // Not a raycast target: the tap goes through to the button.
    overlayImage.raycastTarget = false;
    Tap(centre);
    EXPECT_EQ(play.clicks, 1);

    // A label is not a target unless asked to be.
    Text& label = overlay.GetGameObject().AddComponent<Text>();
    (void)label;
    overlayImage.SetEnabled(false);
    Tap(centre);
    EXPECT_EQ(play.clicks, 2);

    // A group that does not block raycasts lets the pointer through everything below it.
    CanvasGroup& group = play.rect->GetGameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(play.clicks, 2);
    EXPECT_FALSE(EventSystem::IsPointerOverUi(0));
}

TEST_F(EventSystemTest, ButtonsThatAreNotInteractableBlockButDoNotClick)
{
    const Vector2 centre{540, 1260};
    play.button->interactable = false;
    game.RunFrames(1);
    Tap(centre);
    EXPECT_EQ(play.clicks, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUi(0)) << "a disabled button is still UI under the finger";
    EXPECT_EQ(play.image->StateTint(), play.button->disabledColor);

    play.button->interactable = true;
    CanvasGroup& group = canvas->GetGameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    UiSystem::LayoutAll();
    Tap(centre);
    EXPECT_EQ(play.clicks, 0);
    EXPECT_FALSE(play.button->IsInteractable());

    group.interactable = true;
    UiSystem::LayoutAll();
    Tap(centre);
    EXPECT_EQ(play.clicks, 1);
}

TEST_F(EventSystemTest, ReleasingOffTheButtonCancelsTheClickAndComingBackRestoresIt)
{
    const Vector2 centre{540, 1260}, outside{540, 600};
    EventSystem::ProcessPointer(0, centre, TouchPhase::Began);
    EXPECT_TRUE(play.button->IsPressed());
    EXPECT_EQ(play.image->StateTint(), play.button->pressedColor);
    EventSystem::ProcessPointer(0, outside, TouchPhase::Moved);
    EXPECT_FALSE(play.button->IsPressed());
    EXPECT_EQ(play.image->StateTint(), play.button->normalColor);
    EventSystem::ProcessPointer(0, outside, TouchPhase::Ended);
    EXPECT_EQ(play.clicks, 0);

    EventSystem::ProcessPointer(0, centre, TouchPhase::Began);
    EventSystem::ProcessPointer(0, outside, TouchPhase::Moved);
    EventSystem::ProcessPointer(0, centre + Vector2{50, 0}, TouchPhase::Moved);
    EXPECT_TRUE(play.button->IsPressed());
    EventSystem::ProcessPointer(0, centre + Vector2{50, 0}, TouchPhase::Ended);
    EXPECT_EQ(play.clicks, 1);

    // A cancelled touch (the system took it) never clicks.
    EventSystem::ProcessPointer(0, centre, TouchPhase::Began);
    EventSystem::ProcessPointer(0, centre, TouchPhase::Canceled);
    EXPECT_EQ(play.clicks, 1);
}

TEST_F(EventSystemTest, HitTestingFollowsTheVisibleRect)
{
    // The pop-up scaled down to half (mid-animation): its outer half no longer takes taps.
    play.rect->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    Tap({540 + 150, 1260}); // inside the full-size rect, outside the drawn one
    EXPECT_EQ(play.clicks, 0);
    Tap({540 + 90, 1260});
    EXPECT_EQ(play.clicks, 1);

    // A bigger hit area than the drawn one.
    play.image->raycastPadding = {-40, -40, -40, -40};
    Tap({540 + 120, 1260});
    EXPECT_EQ(play.clicks, 2);

    // Scaled to nothing it is not hit at all.
    play.rect->GetTransform().SetLocalScale(Vector3::Zero());
    Tap({540, 1260});
    EXPECT_EQ(play.clicks, 2);
    EXPECT_FALSE(EventSystem::IsPointerOverUi(0));
}

TEST_F(EventSystemTest, TheCanvasSortedOnTopIsHitFirst)
{
    Canvas& top = MakeCanvas("Top", 5);
    CountingButton cover;
    MakeButton(cover, top, "Cover", {0, 300}, {100, 100});
    Tap({540, 1260});
    EXPECT_EQ(cover.clicks, 1);
    EXPECT_EQ(play.clicks, 0);

    top.sortingOrder = -1;
    Tap({540, 1260});
    EXPECT_EQ(cover.clicks, 1);
    EXPECT_EQ(play.clicks, 1);
}

TEST_F(EventSystemTest, PointersAreTrackedSeparately)
{
    CountingButton other;
    MakeButton(other, *canvas, "Other", {0, -300}, {400, 200});
    EventSystem::ProcessPointer(1, {540, 1260}, TouchPhase::Began);
    Tap({540, 660}, 2);
    EXPECT_EQ(other.clicks, 1);
    EXPECT_EQ(play.clicks, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUi(1));
    EventSystem::ProcessPointer(1, {540, 1260}, TouchPhase::Ended);
    EXPECT_EQ(play.clicks, 1);
}

TEST_F(EventSystemTest, AButtonDestroyedMidPressIsForgotten)
{
    EventSystem::ProcessPointer(0, {540, 1260}, TouchPhase::Began);
    Destroy(&play.rect->GetGameObject());
    game.RunFrames(1);
    EventSystem::ProcessPointer(0, {540, 1260}, TouchPhase::Ended);
    EXPECT_EQ(play.clicks, 0);
    EXPECT_FALSE(EventSystem::IsPointerOverUi(0));
}

TEST_F(EventSystemTest, DisabledEventSystemIgnoresPointers)
{
    EventSystem::SetEnabled(false);
    Tap({540, 1260});
    EXPECT_EQ(play.clicks, 0);
    EXPECT_FALSE(EventSystem::IsPointerOverUi(0));
    EventSystem::SetEnabled(true);
    Tap({540, 1260});
    EXPECT_EQ(play.clicks, 1);
}
