/*
 * Exercises the weapon and outfit customization screens together with the menu buttons that lead
 * to them. Most tests share a fixture that loads the catalogues, the player and a camera into
 * GlobalSettings and SceneLinks. A test then stores ownership and selection in Var, shows a
 * screen, taps or drags, and lets the game run before it looks at the result. The order matters:
 * Var is filled before the screen is shown, and camera, pose and closing checks need game time to
 * pass first. Results are read from the grid cells, from Var and from the player model, so a
 * choice is followed from the tap to its visible effect.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Customization/SkinInfoCustomizeAdapters.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/Player.h"
#include "Game/UI/Screens/MenusTestScene.h"
#include "Game/UI/Screens/ScreenFixture.h"
#include "Game/WeaponHolder.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "SceneLinks.h"
#include "Sdk/Orbik.h"
#include "UI/Elements/CustomizationGridElement.h"
#include "UI/Elements/LockableButton.h"
#include "UI/Elements/ScrollPaginationPoint.h"
#include "UI/Elements/UIPagedScroll.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/CharactersScreen.h"
#include "UI/Screens/CustomizeScreen.h"
#include "UI/Screens/MainMenu.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Game::Configs;
using UI::UIScreens;
using UI::Elements::CustomizeGridElement;
using State = UI::Elements::CustomizeGridElementState;

namespace
{

// Reads inline JSON through FieldCodec into a fresh config, so that a test can state a catalogue
// of a few weapons and not depend on the shipped one.
std::shared_ptr<const WeaponCustomizationConfig> ParseWeapons(std::string_view text)
{
    auto value = std::make_shared<WeaponCustomizationConfig>();
    Engine::FieldCodec<WeaponCustomizationConfig>::Read(Engine::Json::parse(text), *value);
    return value;
}

/// The shipped screens and catalogues over an empty level, with the player in its helicopter.
class CustomizeScreens : public ScreenTests::ScreenFixture
{
  protected:
    // Both catalogues are in GlobalSettings before the helicopter is instantiated and before a
    // test can show a screen. The single frame at the end lets the new objects run once before the
    // test body starts.
    CustomizeScreens()
    {
        GlobalSettings::SetWeaponConfig(
            Engine::Resources::Load<WeaponCustomizationConfig>(WeaponCustomizationConfig::ResourcePath));
        GlobalSettings::SetCharactersConfig(
            Engine::Resources::Load<CharacterCustomizationConfig>(CharacterCustomizationConfig::ResourcePath));
        Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>("Prefabs/Player/Helicopter"));
        // The level is empty, so the camera is built here. The Animator is in place before the
        // Camera is handed to SceneLinks, because CameraView later reads the view's name from the
        // animator that SceneLinks holds.
        Engine::GameObject& camera = Engine::GameObject::Create("Main Camera");
        camera.AddComponent<Engine::Animator>().SetController(
            Engine::Resources::Load<Engine::AnimatorController>("Animators/MainCamera"));
        SceneLinks::InitMainCamera(&camera.AddComponent<Engine::Camera>());
        game.RunFrames(1);
    }
    // GlobalSettings outlives the fixture, so both catalogues are taken out again; otherwise the
    // next test in the process would start with them.
    ~CustomizeScreens() override
    {
        GlobalSettings::SetWeaponConfig(nullptr);
        GlobalSettings::SetCharactersConfig(nullptr);
    }

    /// id: state, in grid order.
    static std::string Describe(std::span<const Engine::Ref<CustomizeGridElement>> elements)
    {
        std::string out;
        for (const auto& ref : elements)
        {
            const CustomizeGridElement* e = ref.Get();
            // A cell that is gone or has no skin ends the text with "?", so the caller's
            // comparison fails with a readable string and nothing null is dereferenced.
            if (!e || !e->SkinInfo())
                return out + "?";
            // The state's number picks the letter, so "CoSH" must keep the order of
            // CustomizeGridElementState: 0 gives C, 1 gives o, 2 gives S, 3 gives H. Weapon 3 in
            // state 1 becomes "3o ". The space after each entry is why the expected strings end in
            // one.
            out += std::to_string(e->SkinInfo()->Id()) + "CoSH"[static_cast<int>(e->State())] + " ";
        }
        return out;
    }
    // Gives null when no cell holds the id. The tests dereference the result directly, so they may
    // ask only for ids in the grid as it stands, which for outfits means the open tab.
    static CustomizeGridElement* Find(std::span<const Engine::Ref<CustomizeGridElement>> elements, int id)
    {
        for (const auto& ref : elements)
            if (ref && ref->SkinInfo() && ref->SkinInfo()->Id() == id)
                return ref.Get();
        return nullptr;
    }
    // Raises the button's event directly: no touch is injected, so the cell's place on the screen
    // or its page does not matter.
    static void Tap(CustomizeGridElement& element) { element.GetComponent<Engine::Button>()->onClick.Invoke(); }

    // Changes only as the animator runs, so let the game run for a while after opening or closing
    // a screen before comparing it.
    static const std::string& CameraView() { return SceneLinks::MainCameraAnimator->CurrentStateName(); }
    /// The state of the player's arms layer.
    static const std::string& Pose()
    {
        return SceneLinks::Player->GetComponent<Engine::Animator>()->CurrentStateName(1);
    }

    /// A slow finger drag across the screen at height `y`, over half a second.
    void Drag(Engine::Vector2 from, Engine::Vector2 to)
    {
        // One move a frame, in even steps: at step 15 the finger is halfway, and step 30 lands
        // exactly on `to`, where the touch is then lifted.
        constexpr int kSteps = 30;
        // Ids start at 1 and grow with each drag, so two drags in one test never share a finger.
        const int finger = ++_drags;
        Engine::Input::InjectTouchDown(finger, from);
        // The finger rests for one frame, so that the press is handled before the first move
        // arrives.
        game.RunFrames(1);
        for (int i = 1; i <= kSteps; ++i)
        {
            Engine::Input::InjectTouchMove(finger, from + (to - from) * (static_cast<float>(i) / kSteps));
            game.RunFrames(1);
        }
        Engine::Input::InjectTouchUp(finger, to);
        // Time for the scroll to come to rest, so callers can check the page at once.
        game.RunSeconds(1.0);
    }
    int _drags = 0;

    // One flag per child of Window/Pagination, in child order: {false, true} means two pages with
    // the second one showing.
    static std::vector<bool> LitDots(const UI::CustomizeScreen& screen)
    {
        std::vector<bool> lit;
        const Engine::Transform* dots = screen.GetTransform().Find("Window/Pagination");
        for (int i = 0; i < dots->ChildCount(); ++i)
            lit.push_back(
                dots->GetChild(i)->GetGameObject().GetComponent<UI::Elements::ScrollPaginationPoint>()->IsOn());
        return lit;
    }
};

} // namespace

TEST(CustomizeScreenOrder, WeaponsGoWeakestFirstThenPistolsAutomaticsShotgunsInCatalogueOrder)
{
    // Level decides first, then type, then the place in the catalogue. Level 1 gives 12 and 13
    // (type 0), 14 (type 1) and 11 (type 2); 10 is of type 0 but of level 2, so it comes last.
    // Weapons 12 and 13 tie on both keys, which is why the sort has to keep their catalogue order.
    const auto weapons = ParseWeapons(R"({"_skinInfos": [
        {"_id": 10, "_gunType": 0, "_gunLevel": 2}, {"_id": 11, "_gunType": 2, "_gunLevel": 1},
        {"_id": 12, "_gunType": 0, "_gunLevel": 1}, {"_id": 13, "_gunType": 0, "_gunLevel": 1},
        {"_id": 14, "_gunType": 1, "_gunLevel": 1}]})");
    std::vector<int> ids;
    for (const WeaponSkinInfo* w : UI::CustomizeScreen::SortedForGrid(weapons->SkinInfos()))
        ids.push_back(w->Id());
    EXPECT_EQ(ids, (std::vector<int>{12, 13, 14, 11, 10}));
}

// Starts with weapons 0 and 3 owned and 0 in hand, then taps a closed weapon, the one in hand and
// the other owned one. Only the last tap may change the stored id.
TEST_F(CustomizeScreens, TheWeaponGridShowsEveryWeaponAndSelectsOnlyOwnedOnes)
{
    Var::SetWeaponSkinInfoId(0);
    Var::SetOwnedWeapon(0);
    Var::SetOwnedWeapon(3);
    auto* screen = Show<UI::CustomizeScreen>(UIScreens::GunsScreen);
    ASSERT_NE(screen, nullptr);
    // Shipped: pistols 0-2, automatics 3-5, shotguns 6-8, gun levels 1-3 within each type.
    EXPECT_EQ(Describe(screen->GridElements()), "0S 3o 6C 1C 4C 7C 2C 5C 8C ");

    // A closed weapon cannot be taken.
    Tap(*Find(screen->GridElements(), 6));
    EXPECT_EQ(Var::WeaponSkinInfoId(), 0);
    EXPECT_EQ(Find(screen->GridElements(), 6)->State(), State::Closed);
    // Tapping the one in hand changes nothing either.
    Tap(*Find(screen->GridElements(), 0));
    EXPECT_EQ(Find(screen->GridElements(), 0)->State(), State::Selected);

    Tap(*Find(screen->GridElements(), 3));
    // Selection moves, it does not add up: 0 falls back from S to o in the same tap that makes 3
    // the selected one.
    EXPECT_EQ(Describe(screen->GridElements()), "0o 3S 6C 1C 4C 7C 2C 5C 8C ");
    EXPECT_EQ(Var::WeaponSkinInfoId(), 3);
    // The stored id is half of the effect; the gun the player holds has to change with it, here
    // from a pistol to an automatic.
    ASSERT_NE(SceneLinks::WeaponHolder.Get(), nullptr);
    EXPECT_EQ(SceneLinks::WeaponHolder->WeaponType(), GunType::Automate);

    // Nine weapons at six a page: two pages, two dots, the first lit.
    auto* scroll =
        screen->GetTransform().Find("Window/ViewPort")->GetGameObject().GetComponent<UI::Elements::UIPagedScroll>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->PageCount(), 2);
    Engine::Transform* dots = screen->GetTransform().Find("Window/Pagination");
    ASSERT_EQ(dots->ChildCount(), 2);
    EXPECT_TRUE(dots->GetChild(0)->GetGameObject().GetComponent<UI::Elements::ScrollPaginationPoint>()->IsOn());
    EXPECT_FALSE(dots->GetChild(1)->GetGameObject().GetComponent<UI::Elements::ScrollPaginationPoint>()->IsOn());

    screen->Close();
    // The screen stays shown for a while after Close, so the test waits up to three seconds. The
    // check below reports a screen that never went away.
    game.RunUntil([&] { return !manager->IsScreenShown(UIScreens::GunsScreen); }, 3.0);
    EXPECT_FALSE(manager->IsScreenShown(UIScreens::GunsScreen));
}

TEST_F(CustomizeScreens, WhileTheWeaponScreenIsOpenTheCameraShowsThePlayerPosingWithTheGunInHand)
{
    Var::SetWeaponSkinInfoId(0);
    // Weapons 0 and 1 are both pistols and 3 is an automatic, so the two taps below cover a change
    // within a type and a change between types.
    for (int id : {0, 1, 3})
        Var::SetOwnedWeapon(id);
    ASSERT_EQ(CameraView(), "Menu");
    auto* screen = Show<UI::CustomizeScreen>(UIScreens::GunsScreen);
    ASSERT_NE(screen, nullptr);
    // The camera and the arms move through their animators; checked right after Show, they could
    // still be in their earlier states.
    game.RunSeconds(1.5);
    EXPECT_EQ(CameraView(), "Shop");
    EXPECT_EQ(Pose(), "Showing1") << "a pistol";

    // Another pistol asks for the pose already held; that request must not linger and come back
    // over the next gun's pose.
    Tap(*Find(screen->GridElements(), 1));
    game.RunSeconds(0.5);
    EXPECT_EQ(Pose(), "Showing1");
    Tap(*Find(screen->GridElements(), 3));
    game.RunSeconds(1.0);
    EXPECT_EQ(Pose(), "Showing2") << "an automatic";

    screen->Close();
    game.RunSeconds(1.5);
    EXPECT_EQ(CameraView(), "Menu");
    // Closing has to undo both halves: the camera returns to the menu view and the arms let go of
    // the showing pose.
    EXPECT_EQ(Pose(), "Rest");
}

TEST_F(CustomizeScreens, WhileTheOutfitScreenIsOpenTheCameraShowsTheWholePlayer)
{
    auto* screen = Show<UI::CharactersScreen>(UIScreens::CharactersScreen);
    ASSERT_NE(screen, nullptr);
    game.RunSeconds(1.5);
    EXPECT_EQ(CameraView(), "Character");
    screen->Close();
    game.RunSeconds(1.5);
    EXPECT_EQ(CameraView(), "Menu");
    // The same way round again: the triggers were spent, not left waiting.
    screen = Show<UI::CharactersScreen>(UIScreens::CharactersScreen);
    game.RunSeconds(1.5);
    EXPECT_EQ(CameraView(), "Character");
}

TEST_F(CustomizeScreens, DraggingTheWeaponGridTurnsItsPageAndLightsThatPagesDot)
{
    auto* screen = Show<UI::CustomizeScreen>(UIScreens::GunsScreen);
    ASSERT_NE(screen, nullptr);
    auto* scroll =
        screen->GetTransform().Find("Window/ViewPort")->GetGameObject().GetComponent<UI::Elements::UIPagedScroll>();
    // The finger's path is taken from the viewport's own rectangle on the screen, from 90% to 10%
    // of its width at mid height, so it stays inside the scroll area whatever the layout.
    const Engine::Rect view = scroll->GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Vector2 right{view.x + view.width * 0.9f, view.Center().y};
    const Engine::Vector2 left{view.x + view.width * 0.1f, view.Center().y};
    ASSERT_EQ(LitDots(*screen), (std::vector<bool>{true, false}));

    // Dragging to the left brings in the next page, from 0 to 1; the drag to the right further
    // down goes back.
    Drag(right, left);
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_EQ(LitDots(*screen), (std::vector<bool>{false, true}));
    // No page past the last one.
    Drag(right, left);
    EXPECT_EQ(scroll->CurrentPage(), 1);

    Drag(left, right);
    EXPECT_EQ(scroll->CurrentPage(), 0);
    EXPECT_EQ(LitDots(*screen), (std::vector<bool>{true, false}));
}

TEST_F(CustomizeScreens, TheOutfitGridHoldsOnePartTypeAtATimeAndSelectingAHeadLeavesTheBodyAlone)
{
    // Two heads, two bodies and one pair of legs are owned. That leaves 102 and 103 closed on the
    // head tab, and 202 and 203 closed on the body tab.
    for (int id : {100, 101, 200, 201, 300})
        Var::SetOwnedCharacter(id);
    Var::SetCharacterHeadSkinInfoId(100);
    Var::SetCharacterBodySkinInfoId(201);
    Var::SetCharacterLegsSkinInfoId(300);
    auto* screen = Show<UI::CharactersScreen>(UIScreens::CharactersScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentSkinType(), SkinType::Head);
    EXPECT_EQ(Describe(screen->GridElements()), "100S 101o 102C 103C ");
    // The open tab shows its top object instead of its button.
    EXPECT_FALSE(screen->GetTransform().Find("Window/Tabs/HeadButton")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen->GetTransform().Find("Window/Tabs/HeadTop")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen->GetTransform().Find("Window/Tabs/BodyButton")->GetGameObject().ActiveSelf());

    Tap(*Find(screen->GridElements(), 102)); // not owned
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), 100);
    Tap(*Find(screen->GridElements(), 101));
    EXPECT_EQ(Describe(screen->GridElements()), "100o 101S 102C 103C ");
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), 101);
    // The three parts are stored separately, so taking head 101 must leave body 201 and legs 300
    // as they were set above.
    EXPECT_EQ(Var::CharacterBodySkinInfoId(), 201);
    EXPECT_EQ(Var::CharacterLegsSkinInfoId(), 300);
    // The choice must show on the model too: the head mesh takes the colour of skin 101's
    // material.
    const Engine::Transform* face = SceneLinks::Player->GetTransform().Find("Pelvis/Chest/Head/HeadMesh");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetGameObject().GetComponent<Engine::Renderer>()->GetMaterial().color,
              GlobalSettings::characterCustomizationConfig->FindSkinInfo(101)->Material().color);

    // The body tab's own button opens it; the grid is rebuilt within the same frame.
    screen->GetTransform()
        .Find("Window/Tabs/BodyButton")
        ->GetGameObject()
        .GetComponent<Engine::Button>()
        ->onClick.Invoke();
    // No frame has run since the button was invoked, so the tab and its cells must already have
    // changed inside the click.
    EXPECT_EQ(screen->CurrentSkinType(), SkinType::Body);
    EXPECT_EQ(Describe(screen->GridElements()), "200o 201S 202C 203C ");
    // The children are counted after two more frames. If the head tab's page were still under
    // Content, there would be two.
    game.RunFrames(2);
    EXPECT_EQ(screen->GetTransform().Find("Window/ViewPort/Content")->ChildCount(), 1); // one page
}

namespace
{
// Gives the test below its own suite name over MenusTestScene and adds nothing else.
class CustomizeFromMenu : public Testing::MenusTestScene
{
};
} // namespace

TEST_F(CustomizeFromMenu, TheLookAndGunsButtonsOpenTheirScreensOnceUnlocked)
{
    // The outfits unlock level (5) with one outfit part beyond the defaults, and a second gun.
    Var::SetCurrentLevel(5);
    for (int id : {100, 200, 300, 101})
        Var::SetOwnedCharacter(id);
    Var::SetOwnedWeapon(0);
    Var::SetOwnedWeapon(3);
    // The menu that is already up was shown before these values were stored, so it is hidden and
    // shown again to pick up the new unlocks. Show waits until the old one is really gone.
    Screens().Hide(UIScreens::MainMenu);
    game.RunUntil([&] { return !Screens().IsScreenShown(UIScreens::MainMenu); }, 3.0);
    auto* menu = dynamic_cast<UI::MainMenu*>(Screens().Show(UIScreens::MainMenu));
    ASSERT_NE(menu, nullptr);
    game.RunFrames(1);
    ASSERT_FALSE(menu->LookButton()->IsLocked());
    ASSERT_FALSE(menu->GunsButton()->IsLocked());

    menu->LookButton()->Button()->onClick.Invoke();
    game.RunFrames(1);
    EXPECT_NE(dynamic_cast<UI::CharactersScreen*>(Screens().TryGetScreen(UIScreens::CharactersScreen)), nullptr);
    Screens().TryGetScreen(UIScreens::CharactersScreen)->Close();
    game.RunUntil([&] { return !Screens().IsScreenShown(UIScreens::CharactersScreen); }, 3.0);

    // The menu is looked up afresh after the visit to the outfits, so the test does not rely on
    // the earlier pointer still being good.
    menu = dynamic_cast<UI::MainMenu*>(Screens().TryGetScreen(UIScreens::MainMenu));
    ASSERT_NE(menu, nullptr);
    menu->GunsButton()->Button()->onClick.Invoke();
    game.RunFrames(1);
    EXPECT_NE(dynamic_cast<UI::CustomizeScreen*>(Screens().TryGetScreen(UIScreens::GunsScreen)), nullptr);
}

TEST(CustomizeLookLock, AtTheOutfitLevelAPlayerDressedOnlyInTheDefaultPartsFindsTheLookButtonLocked)
{
    Orbik::Configure({});
    // Declared before `game`, and so destroyed after it: the remote config stays in place for the
    // game's whole life.
    Testing::ScopedRemoteConfig remote;
    // A fresh installation at the outfits level: nothing owned until the player in the helicopter
    // is dressed.
    Testing::HeadlessGame game;
    // The level and the guns are stored before the scene loads, because the first menu decides its
    // locks from them.
    Var::SetCurrentLevel(RemoteConfigWrapper::UnlockLevelOutfits());
    // A second gun opens the guns button, so the bottom row is on show.
    Var::SetOwnedWeapon(0);
    Var::SetOwnedWeapon(3);
    ASSERT_TRUE(game.LoadScene("GameplayScene"));
    game.RunFrames(2);
    // These three parts were not stored by the test; they became owned while the scene came up.
    // They are the defaults that must not count towards the unlock.
    const auto owned = Var::GetOwnedCharacters();
    ASSERT_TRUE(owned);
    EXPECT_EQ(*owned, (std::vector<int>{100, 200, 300}));

    auto* menu = dynamic_cast<UI::MainMenu*>(UI::ScreenManager::Instance()->TryGetScreen(UIScreens::MainMenu));
    ASSERT_NE(menu, nullptr);
    // With the guns open and the row on show, a locked look button can only come from the rule for
    // outfits.
    ASSERT_TRUE(menu->Unlocks().guns);
    EXPECT_TRUE(menu->GetTransform().Find("Content/CustomizeUi")->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(menu->LookButton()->IsLocked());
    EXPECT_FALSE(menu->LookButton()->Button()->interactable);
    // A real tap on it opens nothing.
    const Engine::Vector2 look =
        menu->LookButton()->GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    game.Tap(look.x, look.y);
    game.RunFrames(3);
    EXPECT_EQ(UI::ScreenManager::Instance()->TryGetScreen(UIScreens::CharactersScreen), nullptr);

    // One part beyond the defaults opens it on the next menu.
    Var::SetOwnedCharacter(101);
    UI::ScreenManager::Instance()->Hide(UIScreens::MainMenu);
    ASSERT_TRUE(game.RunUntil([&] { return !UI::ScreenManager::Instance()->IsScreenShown(UIScreens::MainMenu); }, 3.0));
    menu = dynamic_cast<UI::MainMenu*>(UI::ScreenManager::Instance()->Show(UIScreens::MainMenu));
    ASSERT_NE(menu, nullptr);
    game.RunFrames(1);
    EXPECT_FALSE(menu->LookButton()->IsLocked());
}
