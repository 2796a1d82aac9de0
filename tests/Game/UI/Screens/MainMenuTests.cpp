/*
 * Checks which buttons of the main menu's bottom row are open for a player, and how the screen
 * shows it. The unlock rule is tested on its own as a static function fed with plain numbers. The
 * fixture tests then read the result from the menu in the demo scene, where the level and owned
 * weapons come from Var and the menu is shown anew after they change. A last test drives a bare
 * LockableButton that has none of the menu's child objects.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/UI/Screens/MenusTestScene.h"
#include "UI/Elements/LockableButton.h"
#include "UI/Screens/MainMenu.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>

using UI::MainMenu;
using UI::MainMenuUnlocks;
using UI::UIScreens;
using UI::Elements::LockableButton;

namespace
{
// One character per button in the fixed order missions, garage, look, guns, with a dash for a
// closed one. Guns use U because G is taken by the garage, so missions and guns alone give "M--U".
std::string Describe(const MainMenuUnlocks& u)
{
    // The explicit std::string turns the first + into a concatenation; two plain literals could
    // not be added.
    return std::string(u.missions ? "M" : "-") + (u.garage ? "G" : "-") + (u.look ? "L" : "-") + (u.guns ? "U" : "-");
}

class MainMenuTest : public Testing::MenusTestScene
{
  protected:
    // A menu shown afresh for what the player has now.
    MainMenu& Reopen()
    {
        Screens().Hide(UIScreens::MainMenu);
        // Hiding may take several frames, so the game runs until the manager no longer reports the
        // menu, for at most 3 seconds, before it is shown again.
        game.RunUntil([&] { return !Screens().IsScreenShown(UIScreens::MainMenu); }, 3.0);
        auto* menu = dynamic_cast<MainMenu*>(Screens().Show(UIScreens::MainMenu));
        EXPECT_NE(menu, nullptr);
        game.RunFrames(1);
        return *menu;
    }
    // The lock must be the exact opposite of the icon and label, and the inner button must refuse
    // input while locked.
    static void ExpectLockState(LockableButton& button, bool locked)
    {
        Engine::Transform& t = button.GetTransform();
        EXPECT_EQ(button.IsLocked(), locked);
        EXPECT_EQ(button.Button()->interactable, !locked);
        EXPECT_EQ(t.Find("Lock")->GetGameObject().ActiveSelf(), locked);
        EXPECT_EQ(t.Find("Content/icon")->GetGameObject().ActiveSelf(), !locked);
        EXPECT_EQ(t.Find("Content/Text")->GetGameObject().ActiveSelf(), !locked);
    }
};
} // namespace

TEST(MainMenuRules, BottomButtonsOpenByLevelAndWhatThePlayerOwns)
{
    // Unlock levels: missions 10, garage 20, outfits 5, guns 3.
    struct Case
    {
        int level;
        bool characters, guns;
        const char* open;
    };
    // Level and ownership both count for look and guns: at level 5 with both flags the result is
    // "--LU", without characters it drops to "---U". Missions and garage go by level alone, as 20
    // with neither flag gives "MG--". Levels 2 and 3 test the guns limit from both sides.
    const Case cases[] = {
        {1, true, true, "----"},  {2, true, true, "----"},    {3, true, true, "---U"},
        {3, true, false, "----"}, {5, false, true, "---U"},   {5, true, true, "--LU"},
        {10, true, true, "M-LU"}, {20, false, false, "MG--"}, {999, true, true, "MGLU"},
    };
    for (const Case& c : cases)
    {
        MainMenuUnlocks u = MainMenu::ComputeUnlocks(c.level, 10, 20, 5, 3, c.characters, c.guns);
        EXPECT_EQ(Describe(u), c.open) << "level " << c.level;
        // Wrapping the expected text in std::string compares characters; comparing two const char
        // pointers would compare addresses.
        EXPECT_EQ(u.Any(), std::string(c.open) != "----");
    }
}

TEST_F(MainMenuTest, ABeginnerSeesNoBottomRowAndStartRaisesStartClicked)
{
    // The shipped unlock levels are all above level 1.
    auto* menu = dynamic_cast<MainMenu*>(Screens().TryGetScreen(UIScreens::MainMenu));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->Unlocks().Any());
    EXPECT_FALSE(menu->GetTransform().Find("Content/CustomizeUi")->GetGameObject().ActiveSelf());
    int started = 0;
    menu->StartClicked.AddListener([&] { ++started; });
    // Invoking onClick runs the button's listeners directly, so the test depends on neither tap
    // position nor layout.
    menu->StartButton()->onClick.Invoke();
    EXPECT_EQ(started, 1);
}

TEST_F(MainMenuTest, LockedButtonsShowTheirLockAndOpenOnesTheirOwnIconAndLabel)
{
    // Level 5 reaches the shipped outfit (5) and guns (3) levels; missions and garage stay far off.
    Var::SetCurrentLevel(5);
    Var::SetOwnedWeapon(0);
    Var::SetOwnedWeapon(1);
    MainMenu& menu = Reopen();
    ASSERT_TRUE(menu.Unlocks().Any());
    EXPECT_TRUE(menu.GetTransform().Find("Content/CustomizeUi")->GetGameObject().ActiveSelf());
    ExpectLockState(*menu.MissionsButton(), true);
    ExpectLockState(*menu.GarageButton(), true);
    ExpectLockState(*menu.GunsButton(), false);
    // At the outfit level but owning only the default outfit parts.
    ExpectLockState(*menu.LookButton(), true);

    struct Expect
    {
        LockableButton* button;
        const char* icon;
        const char* text;
    };
    for (const Expect& e :
         {Expect{menu.MissionsButton(), "IconMissions", "MISSIONS"},
          Expect{menu.GarageButton(), "IconGarage", "GARAGE"}, Expect{menu.LookButton(), "IconLook", "LOOK"},
          Expect{menu.GunsButton(), "IconGuns", "GUNS"}})
    {
        SCOPED_TRACE(e.text);
        Engine::Transform* icons = e.button->GetTransform().Find("Content/icon");
        // The icon holder has several children, and besides the shadow just this button's own may
        // be switched on. The child's own flag is read, so the choice is checked even for the
        // three locked buttons, whose holder is off.
        for (int i = 0; i < icons->ChildCount(); ++i)
        {
            const Engine::GameObject& child = icons->GetChild(i)->GetGameObject();
            EXPECT_EQ(child.ActiveSelf(), child.Name() == e.icon || child.Name() == "Shadow") << child.Name();
        }
        EXPECT_EQ(e.button->GetTransform().Find("Content/Text")->GetGameObject().GetComponent<Engine::Text>()->text,
                  e.text);
        EXPECT_FALSE(e.button->GetTransform().Find("Content/Mark")->GetGameObject().ActiveSelf());
    }
}

TEST(LockableButton, WithoutItsPartsSetItStillLocksTheButton)
{
    Testing::HeadlessGame game;
    Engine::GameObject& root = Engine::GameObject::Create("Button");
    root.AddComponent<Engine::Button>();
    auto& button = root.AddComponent<LockableButton>();
    // Going true, false, true covers the first call as well as a change in each direction, with no
    // Lock or Content children under the root.
    for (bool locked : {true, false, true})
    {
        button.SetLocked(locked);
        EXPECT_EQ(button.IsLocked(), locked);
        EXPECT_EQ(button.Button()->interactable, !locked);
    }
}
