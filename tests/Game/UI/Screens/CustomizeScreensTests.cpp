#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Customization/SkinInfoCustomizeAdapters.h"
#include "Game/Player.h"
#include "Game/UI/Screens/MenusTestScene.h"
#include "Game/UI/Screens/ScreenFixture.h"
#include "Game/WeaponHolder.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "UI/Elements/CustomizationGridElement.h"
#include "UI/Elements/LockableButton.h"
#include "UI/Elements/ScrollPaginationPoint.h"
#include "UI/Elements/UIPagedScroll.h"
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
    CustomizeScreens()
    {
        GlobalSettings::SetWeaponConfig(
            Engine::Resources::Load<WeaponCustomizationConfig>(WeaponCustomizationConfig::ResourcePath));
        GlobalSettings::SetCharactersConfig(
            Engine::Resources::Load<CharacterCustomizationConfig>(CharacterCustomizationConfig::ResourcePath));
        Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>("Prefabs/Player/Helicopter"));
        game.RunFrames(1);
    }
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
            if (!e || !e->SkinInfo())
                return out + "?";
            out += std::to_string(e->SkinInfo()->Id()) + "CoSH"[static_cast<int>(e->State())] + " ";
        }
        return out;
    }
    static CustomizeGridElement* Find(std::span<const Engine::Ref<CustomizeGridElement>> elements, int id)
    {
        for (const auto& ref : elements)
            if (ref && ref->SkinInfo() && ref->SkinInfo()->Id() == id)
                return ref.Get();
        return nullptr;
    }
    static void Tap(CustomizeGridElement& element) { element.GetComponent<Engine::Button>()->onClick.Invoke(); }
};

} // namespace

TEST(CustomizeScreenOrder, WeaponsGoWeakestFirstThenPistolsAutomaticsShotgunsInCatalogueOrder)
{
    const auto weapons = ParseWeapons(R"({"_skinInfos": [
        {"_id": 10, "_gunType": 0, "_gunLevel": 2}, {"_id": 11, "_gunType": 2, "_gunLevel": 1},
        {"_id": 12, "_gunType": 0, "_gunLevel": 1}, {"_id": 13, "_gunType": 0, "_gunLevel": 1},
        {"_id": 14, "_gunType": 1, "_gunLevel": 1}]})");
    std::vector<int> ids;
    for (const WeaponSkinInfo* w : UI::CustomizeScreen::SortedForGrid(weapons->SkinInfos()))
        ids.push_back(w->Id());
    EXPECT_EQ(ids, (std::vector<int>{12, 13, 14, 11, 10}));
}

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
    EXPECT_EQ(Describe(screen->GridElements()), "0o 3S 6C 1C 4C 7C 2C 5C 8C ");
    EXPECT_EQ(Var::WeaponSkinInfoId(), 3);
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
    game.RunUntil([&] { return !manager->IsScreenShown(UIScreens::GunsScreen); }, 3.0);
    EXPECT_FALSE(manager->IsScreenShown(UIScreens::GunsScreen));
}

TEST_F(CustomizeScreens, TheOutfitGridHoldsOnePartTypeAtATimeAndSelectingAHeadLeavesTheBodyAlone)
{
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
    EXPECT_EQ(Var::CharacterBodySkinInfoId(), 201);
    EXPECT_EQ(Var::CharacterLegsSkinInfoId(), 300);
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
    EXPECT_EQ(screen->CurrentSkinType(), SkinType::Body);
    EXPECT_EQ(Describe(screen->GridElements()), "200o 201S 202C 203C ");
    game.RunFrames(2);
    EXPECT_EQ(screen->GetTransform().Find("Window/ViewPort/Content")->ChildCount(), 1); // one page
}

namespace
{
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

    menu = dynamic_cast<UI::MainMenu*>(Screens().TryGetScreen(UIScreens::MainMenu));
    ASSERT_NE(menu, nullptr);
    menu->GunsButton()->Button()->onClick.Invoke();
    game.RunFrames(1);
    EXPECT_NE(dynamic_cast<UI::CustomizeScreen*>(Screens().TryGetScreen(UIScreens::GunsScreen)), nullptr);
}
