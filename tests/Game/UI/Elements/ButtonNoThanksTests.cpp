/*
 * Checks that the two-label button shows one label at a time while both carry the same text. It
 * loads the real prefab, lets frames run so that the button can start and correct its labels, and
 * switches between small and big.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Text.h"
#include "Support/HeadlessGame.h"
#include "UI/Elements/ButtonNoThanks.h"

#include <gtest/gtest.h>

using UI::Elements::ButtonNoThanks;

namespace
{
struct Labels
{
    Engine::Text* big;
    Engine::Text* small;
};
// Looks the labels up by name and uses the results unchecked, so the prefab must contain both.
Labels LabelsOf(ButtonNoThanks& b)
{
    Engine::Transform& t = b.GetTransform();
    return {t.Find("BigLabel")->GetGameObject().GetComponent<Engine::Text>(),
            t.Find("SmallLabel")->GetGameObject().GetComponent<Engine::Text>()};
}
} // namespace

TEST(ButtonNoThanks, ShowsOneLabelAndKeepsBothSaying)
{
    Testing::HeadlessGame game;
    Engine::GameObject& go =
        Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>("Prefabs/Screens/Parts/ButtonNoThanks"));
    auto* button = go.GetComponent<ButtonNoThanks>();
    ASSERT_NE(button, nullptr);
    Labels labels = LabelsOf(*button);
    // Must come before the first frame, since the button copies the small label's text when it
    // starts.
    labels.small->SetText("SKIP");
    game.RunFrames(1);
    EXPECT_EQ(button->Text(), "SKIP") << "the big label takes the small one's text when it starts";
    EXPECT_TRUE(labels.big->GetGameObject().ActiveSelf());
    EXPECT_FALSE(labels.small->GetGameObject().ActiveSelf());

    button->SetSmall();
    EXPECT_FALSE(labels.big->GetGameObject().ActiveSelf());
    EXPECT_TRUE(labels.small->GetGameObject().ActiveSelf());
    // Something else (an animation, a screen) switches the big label back on: the next frame undoes it.
    labels.big->GetGameObject().SetActive(true);
    game.RunFrames(1);
    EXPECT_FALSE(labels.big->GetGameObject().ActiveSelf());

    // Sets the hidden label too, so a later switch of size shows the same words.
    button->SetTextToNoThanks();
    EXPECT_EQ(labels.big->text, "NO, THANKS");
    EXPECT_EQ(labels.small->text, "NO, THANKS");
    button->SetBig();
    EXPECT_TRUE(labels.big->GetGameObject().ActiveSelf());
    EXPECT_FALSE(labels.small->GetGameObject().ActiveSelf());
    EXPECT_NE(button->Button(), nullptr);
}
