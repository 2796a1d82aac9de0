// The UI demo scene: the engine's UI toolkit driven through taps.
#include "Engine/Animation/Animator.h"
#include "Engine/UI/UiTestSupport.h"

using namespace Engine;

namespace
{
// Adds nothing of its own; it gives these tests their own suite name, while the game and Tap come
// from the base fixture.
class UiDemo : public UiTest::UiFixture
{
};

Vector2 CentreOf(const std::string& path)
{
    GameObject* go = SceneManager::ActiveScene().Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<RectTransform>()->ScreenRect().Center() : Vector2{};
}
} // namespace

TEST_F(UiDemo, PopUpOpensOnTapAndClosesThroughFinished)
{
    ASSERT_TRUE(game.LoadScene("Scenes/UiDemo"));
    game.RunFrames(2);
    GameObject* popUp = SceneManager::ActiveScene().Find("Canvas/PopUp");
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->ActiveSelf());
    Animator* pump = SceneManager::ActiveScene().Find("Canvas/Menu/PrimaryButton")->GetComponent<Animator>();
    game.RunFrames(10);
    // The sampled frame may fall inside the blend into Pump, so Pump counts either as the current
    // state or as the next one.
    EXPECT_TRUE(pump->CurrentStateIs("Pump") || pump->NextStateName() == "Pump") << "the primary button pulses";

    // Taken before the pop-up opens and used again below, as a point that the open pop-up must
    // cover.
    const Vector2 open = CentreOf("Canvas/Menu/PrimaryButton");
    Tap(open);
    ASSERT_TRUE(popUp->ActiveSelf());
    Animator* animator = popUp->GetComponent<Animator>();
    EXPECT_TRUE(animator->CurrentStateIs("PopUpIn"));
    ASSERT_TRUE(game.RunUntil([&] { return animator->CurrentStateIs("PopUpIdle"); }, 1.0));

    // The dimmed backdrop takes taps meant for what is behind it.
    EXPECT_TRUE(EventSystem::IsPointerOverUi(open));
    Graphic* hit = EventSystem::Raycast(open);
    ASSERT_NE(hit, nullptr);
    // The button lies under this same point, so the hit must belong to the pop-up for the backdrop
    // to be what catches the tap.
    EXPECT_TRUE(hit->GetTransform().IsChildOf(popUp->GetTransform()));

    Tap(CentreOf("Canvas/PopUp/Window/CloseButton"));
    game.RunFrames(1);
    EXPECT_TRUE(animator->CurrentStateIs("Disappear"));
    ASSERT_TRUE(game.RunUntil([&] { return !popUp->ActiveSelf(); }, 1.0));
    // Checked 400 units away from the button, because the button is itself UI and would still
    // answer at its own centre.
    EXPECT_FALSE(EventSystem::IsPointerOverUi(open + Vector2{0, 400})) << "the backdrop went with it";
}
