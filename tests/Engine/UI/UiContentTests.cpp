// The shipped UI content: prefabs, animator controllers and the demo scene.
#include "Engine/Animation/Animator.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/UI/ProgressBar.h"
#include "Engine/UI/SpriteAtlas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiDemoController.h"
#include "UiTestSupport.h"

using namespace Engine;

namespace
{
class UiContent : public UiTest::UiFixture
{
};

Vector2 CentreOf(const std::string& path)
{
    GameObject* go = SceneManager::ActiveScene().Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<RectTransform>()->ScreenRect().Center() : Vector2{};
}
} // namespace

TEST_F(UiContent, EveryUiPrefabBuildsUnderACanvasWithKnownSprites)
{
    Canvas& canvas = MakeCanvas();
    const auto prefabs = Resources::LoadAll<Prefab>("Prefabs/UI");
    ASSERT_GE(prefabs.size(), 8u);
    for (const auto& [path, prefab] : prefabs)
    {
        SCOPED_TRACE(path);
        GameObject& root = Instantiate(*prefab, &canvas.GetTransform());
        ASSERT_NE(root.GetComponent<RectTransform>(), nullptr);
        for (Image* image : root.GetComponentsInChildren<Image>(true))
            EXPECT_TRUE(image->sprite.empty() || SpriteAtlas::IsKnown(image->sprite)) << image->sprite;
        for (Button* button : root.GetComponentsInChildren<Button>(true))
            EXPECT_NE(button->targetGraphic.Get(), nullptr) << "a button needs something to hit and tint";
        root.SetActive(false);
    }
    GameObject& bar = Instantiate(*Resources::Load<Prefab>("Prefabs/UI/ProgressBar"), &canvas.GetTransform());
    ProgressBar* progress = bar.GetComponent<ProgressBar>();
    ASSERT_NE(progress, nullptr);
    progress->value = 0.726f;
    game.RunFrames(1);
    EXPECT_EQ(progress->label->text, "73%");
    // The sliced fill narrows with the value.
    EXPECT_NEAR(progress->fill->GetComponent<RectTransform>()->anchorMax.x, 0.726f, 1e-6f);
    progress->fill->imageType = ImageType::Filled;
    progress->value = 0.25f;
    game.RunFrames(1);
    EXPECT_NEAR(progress->fill->fillAmount, 0.25f, 1e-6f);
    EXPECT_EQ(progress->label->text, "25%");
}

TEST_F(UiContent, AnimatorControllersOfferTheStatesAndTriggersScreensWaitOn)
{
    auto popUp = Resources::Load<AnimatorController>("Animators/PopUp");
    for (const char* state : {"PopUpIn", "PopUpIdle", "Disappear", "Finished"})
        EXPECT_GE(popUp->FindState(0, state), 0) << state;
    for (const char* trigger : {"on_in", "Disappear"})
        EXPECT_GE(popUp->FindParameter(trigger), 0) << trigger;
    auto pump = Resources::Load<AnimatorController>("Animators/PumpButton");
    ASSERT_GE(pump->FindParameter("normal_is_pump"), 0);
    EXPECT_EQ(pump->parameters[static_cast<size_t>(pump->FindParameter("normal_is_pump"))].type,
              AnimatorParameterType::Bool);
    auto chest = Resources::Load<AnimatorController>("Animators/Chest");
    EXPECT_GE(chest->FindParameter("open"), 0);
}

TEST_F(UiContent, DemoPopUpOpensOnTapAndClosesThroughFinished)
{
    ASSERT_TRUE(game.LoadScene("Scenes/UiDemo"));
    game.RunFrames(2);
    GameObject* popUp = SceneManager::ActiveScene().Find("Canvas/PopUp");
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->ActiveSelf());
    Animator* pump = SceneManager::ActiveScene().Find("Canvas/Menu/PrimaryButton")->GetComponent<Animator>();
    game.RunFrames(10);
    EXPECT_TRUE(pump->CurrentStateIs("Pump") || pump->NextStateName() == "Pump") << "the primary button pulses";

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
    EXPECT_TRUE(hit->GetTransform().IsChildOf(popUp->GetTransform()));

    Tap(CentreOf("Canvas/PopUp/Window/CloseButton"));
    game.RunFrames(1);
    EXPECT_TRUE(animator->CurrentStateIs("Disappear"));
    ASSERT_TRUE(game.RunUntil([&] { return !popUp->ActiveSelf(); }, 1.0));
    EXPECT_FALSE(EventSystem::IsPointerOverUi(open + Vector2{0, 400})) << "the backdrop went with it";
}
