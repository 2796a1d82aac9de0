#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Customization/SkinInfoCustomizeAdapters.h"
#include "Game/Player.h"
#include "Game/WeaponHolder.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace Game::Configs;
using namespace Game::Configs::CustomizeScreenAdapters;

namespace
{

bool Owns(const std::optional<std::vector<int>>& owned, int id)
{
    return owned && std::count(owned->begin(), owned->end(), id) == 1;
}

/// The shipped catalogues and the shipped helicopter with the player (and the gun holder) in it.
class CustomizeAdapters : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene&, const std::string&) {});
        Engine::SceneManager::LoadSceneNow("Empty");
        GlobalSettings::SetWeaponConfig(
            Engine::Resources::Load<WeaponCustomizationConfig>(WeaponCustomizationConfig::ResourcePath));
        GlobalSettings::SetCharactersConfig(
            Engine::Resources::Load<CharacterCustomizationConfig>(CharacterCustomizationConfig::ResourcePath));
    }
    void TearDown() override
    {
        GlobalSettings::SetWeaponConfig(nullptr);
        GlobalSettings::SetCharactersConfig(nullptr);
    }

    Game::Player& MakePlayer()
    {
        Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>("Prefabs/Player/Helicopter"));
        game.RunFrames(1);
        EXPECT_NE(SceneLinks::Player.Get(), nullptr);
        return *SceneLinks::Player.Get();
    }

    static const WeaponSkinInfo& Weapon(int id) { return *GlobalSettings::weaponCustomizationConfig->FindSkinInfo(id); }
    static const CharacterSkinInfo& Part(int id)
    {
        return *GlobalSettings::characterCustomizationConfig->FindSkinInfo(id);
    }

    Testing::HeadlessGame game;
};

} // namespace

TEST_F(CustomizeAdapters, AStoredIdTheCataloguesDoNotKnowFallsBackToTheDefaultOnce)
{
    // Ids a newer build (or a bad remote value) may have left in the saves.
    Var::SetWeaponSkinInfoId(999);
    Var::SetCharacterHeadSkinInfoId(999);
    Var::SetHelicopterSkinInfoId(999);
    const int defaultWeapon = GlobalSettings::weaponCustomizationConfig->DefaultSkinId();
    const int defaultHead = GlobalSettings::characterCustomizationConfig->DefaultHeadId();

    const AdapterList weapons =
        SkinInfoCustomizeAdaptersHelper::Adapt(std::vector<const WeaponSkinInfo*>{&Weapon(defaultWeapon), &Weapon(3)});
    EXPECT_TRUE(weapons[0]->IsSelected());
    EXPECT_FALSE(weapons[1]->IsSelected());
    EXPECT_TRUE(weapons[0]->IsOpen());
    EXPECT_FALSE(weapons[1]->IsOpen());
    EXPECT_EQ(Var::WeaponSkinInfoId(), defaultWeapon);

    const CharacterSkinInfoCustomizeAdapter head(Part(defaultHead));
    EXPECT_TRUE(head.IsSelected());
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), defaultHead);

    // The shipped helicopter catalogue starts with its default.
    ASSERT_FALSE(GlobalSettings::GetHelicopterInfos().empty());
    const HelicopterSkinInfoCustomizeAdapter helicopter(GlobalSettings::GetHelicopterInfos()[0]);
    EXPECT_TRUE(helicopter.IsSelected());
    EXPECT_EQ(Var::HelicopterSkinInfoId(), helicopter.Id());

    // Asking again does not grant the defaults a second time.
    EXPECT_TRUE(weapons[0]->IsSelected());
    EXPECT_TRUE(Owns(Var::GetOwnedWeapons(), defaultWeapon));
    EXPECT_TRUE(Owns(Var::GetOwnedCharacters(), defaultHead));
}

TEST_F(CustomizeAdapters, SelectingAWeaponStoresItAndPutsItInThePlayersHand)
{
    MakePlayer();
    Game::WeaponHolder* holder = SceneLinks::WeaponHolder.Get();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->WeaponType(), GunType::Pistol);
    Var::SetOwnedWeapon(6);

    const WeaponSkinInfoCustomizeAdapter shotgun(Weapon(6));
    shotgun.Select();
    EXPECT_EQ(Var::WeaponSkinInfoId(), 6);
    EXPECT_TRUE(shotgun.IsSelected());
    EXPECT_EQ(holder->WeaponType(), GunType::Shotgun); // at once, not at the next level
    EXPECT_EQ(shotgun.GetSkinInfoType(), SkinInfoType::Weapon);
}

TEST_F(CustomizeAdapters, SelectingAPartStoresItByItsTypeAndDressesOnlyThatPart)
{
    Game::Player& player = MakePlayer();
    auto renderer = [&](const char* path) -> const Engine::MeshRenderer* {
        Engine::Transform* t = player.GetTransform().Find(path);
        return t ? t->GetGameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
    };
    const int head = Var::CharacterHeadSkinInfoId();
    const CharacterSkinInfo& jacket = Part(201);
    ASSERT_EQ(jacket.Type(), SkinType::Body);

    CharacterSkinInfoCustomizeAdapter(jacket).Select();
    EXPECT_EQ(Var::CharacterBodySkinInfoId(), 201);
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), head);
    EXPECT_TRUE(CharacterSkinInfoCustomizeAdapter(jacket).IsSelected());
    const Engine::Renderer* body = renderer("Pelvis/Chest/ChestMesh");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetMaterial().color, jacket.Material().color);
    const Engine::MeshRenderer* face = renderer("Pelvis/Chest/Head/HeadMesh");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetMaterial().color, Part(head).Material().color);
}

TEST_F(CustomizeAdapters, PreviewsAreThePartTemplateDressedInThePartAndIconsComeFromTheEntry)
{
    const CharacterSkinInfoCustomizeAdapter part(Part(101));
    EXPECT_TRUE(part.GetIcon().empty());
    EXPECT_EQ(part.GetIconTint(), Part(101).UIMaterial().color);
    EXPECT_TRUE(part.Get3dUiParams().HasInitAction());
    EXPECT_TRUE(part.Get3dUiParams().HasMaskingAction());

    const WeaponSkinInfoCustomizeAdapter gun(Weapon(4));
    EXPECT_EQ(gun.GetIcon(), Weapon(4).Icon());
    EXPECT_EQ(gun.Get3DObject(), Weapon(4).Prefab());
    EXPECT_EQ(gun.Get3dUiParams().Position(), Weapon(4).Ui3dPosition());
}
