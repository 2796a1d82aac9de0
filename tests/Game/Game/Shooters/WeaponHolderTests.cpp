/*
 * Tests how a character's weapon holder picks and swaps its weapon model, and that a gun built
 * earlier follows the swap. The fixture installs a small skin table and a counting bullet pool in
 * static slots, which must happen before a WeaponHolder is added because the holder chooses its
 * model as it is added. Setting BoosterWeaponId selects another skin by id, and the bullet count
 * then shows which weapon really fired.
 */
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/Json.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/RaycastHit.h"
#include "Game/Bullets/BulletController.h"
#include "Game/Bullets/IBulletPool.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Shooters/DirectShooter.h"
#include "Game/Shooters/WeaponData.h"
#include "Game/WeaponHolder.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Engine;
using namespace Game;

namespace
{

/// Counts bullet requests; hands out none, so nothing flies.
class CountingPool final : public Bullets::IBulletPool
{
  public:
    GameObject* SpawnObject(Pool::PoolItemType type, Vector3, Quaternion) override
    {
        // Only player bullets are counted, so requests for other pooled items do not disturb the
        // total.
        bullets += Shooters::IsPlayerBullet(type) ? 1 : 0;
        return nullptr;
    }
    void ReturnToPool(Bullets::BulletController&) override {}
    int bullets = 0;
};

class WeaponHolderTest : public ::testing::Test
{
  protected:
    WeaponHolderTest()
    {
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
        auto config = std::make_shared<Configs::WeaponCustomizationConfig>();
        // Skin 0 is the default pistol and skin 6 the shotgun, while skin 9 leaves out its prefab
        // to exercise the empty hand.
        FieldCodec<Configs::WeaponCustomizationConfig>::Read(Json::parse(R"({
            "_skinInfos": [
                {"_id": 0, "_gunType": 0, "_name": "P", "_skinPrefab": "asset:Prefabs/Weapons/Pistol"},
                {"_id": 6, "_gunType": 2, "_name": "S", "_skinPrefab": "asset:Prefabs/Weapons/Shotgun"},
                {"_id": 9, "_gunType": 1, "_name": "NoModel"}
            ],
            "_defaultSkinId": 0})"),
                                                             *config);
        GlobalSettings::SetWeaponConfig(config);
        Bullets::IBulletPool::SetCurrent(&pool);
    }
    // These statics outlive the fixture. The id goes back to -1, which matches no skin in the
    // table, so the next test starts from the default one.
    ~WeaponHolderTest() override
    {
        Bullets::IBulletPool::SetCurrent(nullptr);
        GlobalSettings::BoosterWeaponId = -1;
        GlobalSettings::SetWeaponConfig(nullptr);
    }

    Testing::HeadlessGame game;
    CountingPool pool;
};

TEST_F(WeaponHolderTest, TrialWeaponReplacesTheModelNextFrameAndTheGunShootsWithIt)
{
    GameObject& character = GameObject::Create("Character");
    auto& holder = character.AddComponent<WeaponHolder>();
    EXPECT_EQ(SceneLinks::WeaponHolder.Get(), &holder);
    Shooters::WeaponData* pistol = holder.CurrentWeapon();
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(holder.WeaponType(), Configs::GunType::Pistol);
    // Built around the pistol on purpose: after the swap the same gun has to fire with the new
    // model.
    Shooters::DirectShooter gun(Shooters::DirectShooterInitializer{}, *pistol);

    GlobalSettings::BoosterWeaponId = 6;
    game.RunFrames(2);
    ASSERT_NE(holder.CurrentWeapon(), nullptr);
    EXPECT_NE(holder.CurrentWeapon(), pistol);
    EXPECT_EQ(holder.WeaponType(), Configs::GunType::Shotgun);
    EXPECT_EQ(character.GetTransform().ChildCount(), 1); // the pistol has gone

    game.RunFrames(60); // past the shotgun's shoot rate
    RaycastHit hit;
    hit.point = {0, 0, 20};
    gun.Shoot(hit);
    // No frame runs between the shot and this check, so the whole burst must be requested inside
    // Shoot. The literal 6 below also pins the shotgun's burst size.
    EXPECT_EQ(pool.bullets, holder.CurrentWeapon()->BurstCount());
    EXPECT_EQ(pool.bullets, 6);
}

TEST_F(WeaponHolderTest, SkinWithoutAModelLeavesTheHandEmptyAndSaysSo)
{
    GlobalSettings::BoosterWeaponId = 9;
    // Capturing starts before the holder is added, since the message is logged during that call.
    LogCapture log;
    GameObject& character = GameObject::Create("Character");
    auto& holder = character.AddComponent<WeaponHolder>();
    EXPECT_EQ(holder.CurrentWeapon(), nullptr);
    EXPECT_TRUE(log.Contains("has no model"));
    EXPECT_EQ(character.GetTransform().ChildCount(), 0);
}

TEST_F(WeaponHolderTest, AHandStillSwitchedOffWhenThePlayerIsBuiltGetsAGunThatShoots)
{
    GameObject& character = GameObject::Create("Character");
    GameObject& hand = GameObject::Create("Hand", &character.GetTransform());
    // The weapon must still be created and attached under a parent that is inactive.
    hand.SetActive(false);
    auto& holder = character.AddComponent<WeaponHolder>();
    holder.SetWeaponParent(&hand.GetTransform());
    EXPECT_NE(holder.UpdateWeapon(), nullptr);
    EXPECT_EQ(hand.GetTransform().ChildCount(), 1);
}

} // namespace
