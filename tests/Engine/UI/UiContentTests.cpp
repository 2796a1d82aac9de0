// The shipped UI content: prefabs and animator controllers.
#include "Engine/Animation/Animator.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/UI/ProgressBar.h"
#include "Engine/UI/SpriteAtlas.h"
#include "Engine/UI/Text.h"
#include "UiTestSupport.h"

using namespace Engine;

namespace
{
class UiContent : public UiTest::UiFixture
{
};
} // namespace

// Instantiates each prefab under one canvas and inspects its images and buttons, then drives a
// progress bar through its two ways of showing a value.
TEST_F(UiContent, EveryUiPrefabBuildsUnderACanvasWithKnownSprites)
{
    Canvas& canvas = MakeCanvas();
    const auto prefabs = Resources::LoadAll<Prefab>("Prefabs/UI");
    // Guards against a wrong folder: with nothing loaded, the loop would pass without checking a
    // thing.
    ASSERT_GE(prefabs.size(), 8u);
    for (const auto& [path, prefab] : prefabs)
    {
        SCOPED_TRACE(path);
        GameObject& root = Instantiate(*prefab, &canvas.GetTransform());
        ASSERT_NE(root.GetComponent<RectTransform>(), nullptr);
        // Passing true includes inactive children, so parts that start hidden are checked too. An
        // empty sprite name is allowed; any other must be in the atlas.
        for (Image* image : root.GetComponentsInChildren<Image>(true))
            EXPECT_TRUE(image->sprite.empty() || SpriteAtlas::IsKnown(image->sprite)) << image->sprite;
        for (Button* button : root.GetComponentsInChildren<Button>(true))
            EXPECT_NE(button->targetGraphic.Get(), nullptr) << "a button needs something to hit and tint";
        // Switched off once checked, so it takes no part in the frames run further down.
        root.SetActive(false);
    }
    GameObject& bar = Instantiate(*Resources::Load<Prefab>("Prefabs/UI/ProgressBar"), &canvas.GetTransform());
    ProgressBar* progress = bar.GetComponent<ProgressBar>();
    ASSERT_NE(progress, nullptr);
    progress->value = 0.726f;
    // The value is only a field; the bar passes it on to its label and fill during a frame. 0.726
    // is rounded to the nearest percent for the label, while the fill keeps the exact fraction.
    game.RunFrames(1);
    EXPECT_EQ(progress->label->text, "73%");
    // The sliced fill narrows with the value.
    EXPECT_NEAR(progress->fill->GetComponent<RectTransform>()->anchorMax.x, 0.726f, 1e-6f);
    // A filled image is cut by fillAmount instead of being resized through its anchor.
    progress->fill->imageType = ImageType::Filled;
    progress->value = 0.25f;
    game.RunFrames(1);
    EXPECT_NEAR(progress->fill->fillAmount, 0.25f, 1e-6f);
    EXPECT_EQ(progress->label->text, "25%");
}

TEST_F(UiContent, AnimatorControllersOfferTheStatesAndTriggersScreensWaitOn)
{
    auto popUp = Resources::Load<AnimatorController>("Animators/PopUp");
    // States and parameters are looked up by exact name, and a negative index means not found.
    // Renaming one in the content breaks whatever asks for it by the old name.
    for (const char* state : {"PopUpIn", "PopUpIdle", "Disappear", "Finished"})
        EXPECT_GE(popUp->FindState(0, state), 0) << state;
    for (const char* trigger : {"on_in", "Disappear"})
        EXPECT_GE(popUp->FindParameter(trigger), 0) << trigger;
    auto pump = Resources::Load<AnimatorController>("Animators/PumpButton");
    // Asserted, because a negative index cast to size_t in the next check would read far outside
    // the parameters.
    ASSERT_GE(pump->FindParameter("normal_is_pump"), 0);
    EXPECT_EQ(pump->parameters[static_cast<size_t>(pump->FindParameter("normal_is_pump"))].type,
              AnimatorParameterType::Bool);
    auto chest = Resources::Load<AnimatorController>("Animators/Chest");
    EXPECT_GE(chest->FindParameter("open"), 0);
}
