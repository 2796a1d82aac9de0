/*
 * Tests the player inside the helicopter prefab: how it is dressed, how it raises its gun and how
 * it dies. The outfit, weapon and shield count are read from saved values and global settings, so
 * each test writes these first and then calls MakePlayer, which instantiates the prefab and picks
 * up the player through SceneLinks. StartGame and Kill are then called directly, and the results
 * are read from the animator, rigidbodies, colliders and hierarchy. The catalogues must be loaded
 * before that, which SetUp does for each test.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/MeshRenderer.h"
#include "Game/Boosters/ShieldBooster.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Player.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;
using namespace Game;

namespace
{

/// The shipped helicopter with the player in it, with the shipped catalogues.
class PlayerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // An empty scene gives the helicopter somewhere to live without other game objects around
        // it.
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
        GlobalSettings::SetWeaponConfig(
            Resources::Load<Configs::WeaponCustomizationConfig>(Configs::WeaponCustomizationConfig::ResourcePath));
        GlobalSettings::SetCharactersConfig(Resources::Load<Configs::CharacterCustomizationConfig>(
            Configs::CharacterCustomizationConfig::ResourcePath));
    }
    // These settings are global, so a lent weapon or switched-off blood would carry over into
    // later tests. A booster weapon id of -1 means nothing is lent.
    void TearDown() override
    {
        GlobalSettings::BloodEnabled = true;
        GlobalSettings::BoosterWeaponId = -1;
        GlobalSettings::SetWeaponConfig(nullptr);
        GlobalSettings::SetCharactersConfig(nullptr);
    }

    Player& MakePlayer(int shields = 1)
    {
        // Stored before the prefab is instantiated, because the player creates its shield from
        // this count as it comes alive.
        Var::SetShieldBoosterCount(shields);
        helicopter = &Instantiate(Resources::Load<Prefab>("Prefabs/Player/Helicopter"));
        Player* player = SceneLinks::Player.Get();
        // ASSERT macros work only in functions that return void, so this check has to be an
        // EXPECT.
        EXPECT_NE(player, nullptr);
        return *player;
    }

    // Gives null both when the path does not exist and when the object there has no renderer; the
    // caller asserts on it.
    static const MeshRenderer* Part(Player& player, const char* path)
    {
        Transform* t = player.GetTransform().Find(path);
        return t ? t->GetGameObject().GetComponent<MeshRenderer>() : nullptr;
    }

    Testing::HeadlessGame game;
    GameObject* helicopter = nullptr;
};

TEST_F(PlayerTest, ComesAliveInTheAnimatedPoseWearingTheSelectedOutfit)
{
    // Selected before the player exists, since it dresses itself on coming alive.
    Var::SetCharacterHeadSkinInfoId(101);
    Var::SetCharacterBodySkinInfoId(201);
    Player& player = MakePlayer();

    // While alive, the body parts follow the animation: kinematic and without gravity, so physics
    // does not pull them out of the pose.
    for (Rigidbody* body : player.GetComponentsInChildren<Rigidbody>())
    {
        EXPECT_TRUE(body->IsKinematic()) << body->GetGameObject().Name();
        EXPECT_FALSE(body->UseGravity()) << body->GetGameObject().Name();
    }
    for (Collider* collider : player.GetComponentsInChildren<Collider>())
        EXPECT_TRUE(collider->IsTrigger()) << collider->GetGameObject().Name();

    struct Case
    {
        const char* path;
        const Configs::CharacterSkinInfo* skin;
    };
    // Legs have their own lookup, although only the head and body were selected above.
    for (const Case& c : {Case{"Pelvis/Chest/Head/HeadMesh", GlobalSettings::GetCurrentHeadSkinInfo()},
                          Case{"Pelvis/Chest/ChestMesh", GlobalSettings::GetCurrentBodySkinInfo()},
                          Case{"Pelvis/PelvisMesh", GlobalSettings::GetCurrentLegsSkinInfo()}})
    {
        SCOPED_TRACE(c.path);
        ASSERT_NE(c.skin, nullptr);
        const MeshRenderer* part = Part(player, c.path);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetMesh(), c.skin->Mesh());
        EXPECT_EQ(part->GetMaterial(), c.skin->Material());
    }
    // Makes sure the comparison ran against the selected head and not a fallback, which would have
    // matched itself just as well.
    EXPECT_EQ(GlobalSettings::GetCurrentHeadSkinInfo()->Id(), 101);

    // One shield, under the shield slot, on the Shield layer.
    ASSERT_NE(player.Shield(), nullptr);
    EXPECT_EQ(player.Shield()->GetTransform().Parent(), helicopter->GetTransform().Find("ShieldSlot"));
    // Counts over the whole helicopter, so a second shield outside the slot would be noticed too.
    EXPECT_EQ(helicopter->GetComponentsInChildren<Boosters::ShieldBooster>().size(), 1u);
}

TEST_F(PlayerTest, StartGameRaisesTheGunAsItsTypeIsHeld)
{
    struct Case
    {
        Configs::GunType type;
        bool lent;
        const char* state;
    };
    for (const Case& c :
         {Case{Configs::GunType::Pistol, false, "Aiming1"}, Case{Configs::GunType::Shotgun, false, "Aiming2"},
          Case{Configs::GunType::Automate, true, "Aiming2"}})
    {
        SCOPED_TRACE(c.state);
        int id = -1;
        // Looks the id up by gun type so the test does not depend on catalogue ids. Without a
        // break, the last weapon of the type is used.
        for (const Configs::WeaponSkinInfo& weapon : GlobalSettings::GetWeaponInfos())
            if (weapon.GunType() == c.type)
                id = weapon.Id();
        ASSERT_NE(id, -1);
        // A lent weapon wins over the selected pistol.
        Var::SetWeaponSkinInfoId(c.lent ? 0 : id);
        GlobalSettings::BoosterWeaponId = c.lent ? id : -1;
        Player& player = MakePlayer();
        player.StartGame();
        // The raise is an animator transition, so it gets 20 frames to arrive at its state on
        // layer 1.
        game.RunFrames(20);
        EXPECT_TRUE(player.GetComponent<Animator>()->CurrentStateIs(1, c.state))
            << player.GetComponent<Animator>()->CurrentStateName(1);
        // Removes this helicopter before the next case creates another and looks the player up
        // through SceneLinks again.
        Destroy(helicopter);
        game.RunFrames(1);
    }
}

TEST_F(PlayerTest, DeathDropsTheShieldAndTheBodyAndBleedsOnlyWithBloodOn)
{
    for (const bool blood : {true, false})
    {
        SCOPED_TRACE(blood ? "blood" : "no blood");
        GlobalSettings::BloodEnabled = blood;
        Player& player = MakePlayer();
        // Fetched while the shield is still attached, so the same collider can be checked after
        // the death.
        Collider* shieldCollider = player.Shield()->GetComponentInChildren<Collider>();
        ASSERT_NE(shieldCollider, nullptr);
        EXPECT_TRUE(shieldCollider->Enabled());
        // Taken just before the kill, so that the difference afterwards is only what the death
        // added.
        const size_t children = helicopter->GetTransform().Children().size();

        player.Kill({-1.0f, 0.0f, 0.0f});

        EXPECT_TRUE(player.IsDead());
        EXPECT_FALSE(shieldCollider->Enabled());
        EXPECT_FALSE(player.GetComponent<Collider>()->Enabled());
        EXPECT_FALSE(player.GetComponent<Animator>()->Enabled());
        // Death reverses the living state: with the animator off, the parts are handed to physics
        // and fall under gravity.
        for (Rigidbody* body : player.GetComponentsInChildren<Rigidbody>())
        {
            EXPECT_FALSE(body->IsKinematic()) << body->GetGameObject().Name();
            EXPECT_TRUE(body->UseGravity()) << body->GetGameObject().Name();
        }
        // Passing true includes inactive objects, so a collider hidden at the time of death must
        // have become solid as well.
        for (Collider* collider : player.GetComponentsInChildren<Collider>(true))
            EXPECT_FALSE(collider->IsTrigger()) << collider->GetGameObject().Name();
        // With blood on, exactly one object is added directly under the helicopter; with it off,
        // the number of children stays the same.
        EXPECT_EQ(helicopter->GetTransform().Children().size(), children + (blood ? 1u : 0u));
        Destroy(helicopter);
        game.RunFrames(1);
    }
}

} // namespace
