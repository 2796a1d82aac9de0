/*
 * Covers the weapon shop from opening to leaving: which weapons are offered, whether they can be
 * afforded, what a purchase changes, and what is reported to analytics. The fixture supplies the
 * catalogue and remote prices; each test sets coins and owned weapons, then opens the shop,
 * because the offer depends on them. Purchases are recorded when made, while the shop result is
 * read after the exit button is pressed. The last test checks the price lookup alone, without a
 * shop.
 */
#include "Engine/Content/Json.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/CatalogueTestData.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/Meta/MoneyAgent.h"
#include "Game/Meta/WeaponCostConfigs.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "UI/Elements/ButtonNoThanks.h"
#include "UI/Elements/GunShop.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Game::Configs;
using UI::Elements::WeaponShop;
using UI::Elements::WeaponShopSlot;

namespace
{

/// The shipped shop template on a canvas, the small test weapon catalogue (pistol 0 first in the
/// shop order, then SMG 3) and prices the test sets.
class GunShopTest : public ::testing::Test
{
  protected:
    GunShopTest()
    {
        Orbik::Configure({});
        GlobalSettings::SetWeaponConfig(CatalogueTest::Parse<WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        remote->delay_continue = 1.0f;
        SetPrices(R"({"config": [{"id": 0, "cost": 100}, {"id": 3, "cost": 300}, {"id": 1, "cost": 900}]})");
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        _canvas = &canvas.GetTransform();
    }
    ~GunShopTest() override { Orbik::Configure({}); }

    // Replaces the whole remote price list. The lookup picks up the new text without a restart,
    // which the price cases at the end rely on.
    void SetPrices(const std::string& json) { remote->weapon_cost_config = json; }

    // Call this only after coins, owned weapons and prices are set. The listener is added before
    // Init, and two frames let the shop settle. Each call creates another shop on the same canvas,
    // and all of them add to the one finished counter.
    WeaponShop& OpenShop()
    {
        Engine::GameObject& go =
            Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>("Prefabs/Screens/Parts/GunShop"), _canvas);
        auto* shop = go.GetComponent<WeaponShop>();
        shop->Finished.AddListener([this] { ++finished; });
        shop->Init();
        game.RunFrames(2);
        return *shop;
    }

    static std::vector<Engine::OrderedJson> EventsNamed(const std::string& name)
    {
        std::vector<Engine::OrderedJson> out;
        // The kind of call is tested first because only named events are sure to have a "name"
        // member; reading a missing key from a const JSON object is not allowed.
        for (const Engine::OrderedJson& call : Orbik::TrackedCalls())
            if (call.value("call", "") == "trackEvent" && call["name"] == name)
                out.push_back(call["params"]);
        return out;
    }

    static bool Active(const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }

    // Waits 1.2 seconds, just past the 1 second exit delay set in the constructor, then leaves
    // through the button. A failed ASSERT ends only this helper, and the calling test goes on.
    void Leave(WeaponShop& shop)
    {
        game.RunSeconds(1.2);
        ASSERT_TRUE(Active(shop.ExitButton()));
        EXPECT_EQ(shop.ExitButton()->Text(), "EXIT SHOP");
        shop.ExitButton()->Button()->onClick.Invoke();
    }

    Testing::ScopedRemoteConfig remote;
    Testing::HeadlessGame game;
    Engine::Transform* _canvas = nullptr;
    int finished = 0;
};

TEST_F(GunShopTest, BuyingSpendsTheRemotePriceOwnsAndEquipsAtOnceAndTheResultIsReportedOnLeaving)
{
    // Makes exactly one weapon owned, which gives a shop with a single slot. The slot goes to
    // pistol 0, the first in shop order that isn't owned.
    Var::SetOwnedWeapon(6);
    Var::SetCoins(250);
    Var::SetCurrentLevel(15); // the win screen of level 14
    WeaponShop& shop = OpenShop();
    ASSERT_EQ(shop.OfferedSkins().size(), 1u);
    EXPECT_EQ(shop.CurrentPlate(), shop.OneSlotPlate());
    WeaponShopSlot* slot = shop.CurrentPlate()->Slot(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->SkinInfo()->Id(), 0);
    EXPECT_EQ(slot->Price(), 100);
    EXPECT_TRUE(slot->IsPumping()) << "one weapon owned and the price is affordable";

    slot->BuyButton()->onClick.Invoke();
    EXPECT_TRUE(slot->IsBought());
    // 250 coins less the remote price of 100.
    EXPECT_EQ(Var::Coins(), 150);
    EXPECT_TRUE(GlobalSettings::IsWeaponSkinOpen(0));
    EXPECT_EQ(Var::WeaponSkinInfoId(), 0);
    // The level counter already points to the next level, so the purchase is booked on 15 - 1 =
    // 14.
    EXPECT_EQ(GlobalSettings::PlayerBoughtGunLastLevel, 14);
    EXPECT_FALSE(Active(slot->BuyButton()));
    const std::vector<Engine::OrderedJson> spends = EventsNamed("soft_outcome");
    ASSERT_EQ(spends.size(), 1u);
    // Price, balance before the purchase, and weapon name.
    EXPECT_EQ(spends[0], (Engine::OrderedJson{100, 250, "Pistol"}));
    const std::vector<Engine::OrderedJson> items = EventsNamed("item");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][1], 2) << "bought with coins";

    Leave(shop);
    EXPECT_EQ(finished, 1);
    const std::vector<Engine::OrderedJson> results = EventsNamed("shop_result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0][0], 1);
    // The second parameter is a JSON text inside a string, so it is parsed before comparing. Costs
    // and balance are strings, an unused second slot gives empty strings, and soft_currency is the
    // balance after the purchase.
    EXPECT_EQ(Engine::Json::parse(results[0][1].get<std::string>()),
              Engine::Json::parse(R"({"offered_1": "Pistol", "offered_2": "", "choosed_1": "Pistol", "choosed_2": "",
                                     "cost_1": "100", "cost_2": "", "soft_currency": "150"})"));
    // Two weapons owned now: the next shop offers two.
    EXPECT_EQ(OpenShop().OfferedSkins().size(), 2u);
}

TEST_F(GunShopTest, ABalanceOneCoinShortShowsTheCaptionAndChangesNothing)
{
    SetPrices(R"({"config": [{"id": 0, "cost": 300}]})");
    Var::SetOwnedWeapon(6);
    // One coin below the price of 300, so the affordability check is tested right at its edge.
    Var::SetCoins(299);
    WeaponShop& shop = OpenShop();
    WeaponShopSlot* slot = shop.CurrentPlate()->Slot(0);
    EXPECT_FALSE(slot->IsPumping());
    slot->BuyButton()->onClick.Invoke();
    EXPECT_NE(slot->NotEnoughMoneyCaption(), nullptr);
    EXPECT_FALSE(slot->IsBought());
    EXPECT_EQ(Var::Coins(), 299);
    EXPECT_FALSE(GlobalSettings::IsWeaponSkinOpen(0));
    EXPECT_TRUE(Active(slot->BuyButton()));

    // Coins arriving on the same screen make it affordable, and the button starts pumping.
    Game::Meta::MoneyAgent::ChangeMoneyAmount(1, Game::Meta::MoneyAgent::MoneyChangeSource::Level_Mult);
    // No frame has run since the coin arrived, so the slot reacts to the balance change itself.
    EXPECT_TRUE(slot->IsPumping());
    game.RunSeconds(2.0);
    EXPECT_EQ(slot->NotEnoughMoneyCaption(), nullptr) << "the caption removes itself";
}

TEST_F(GunShopTest, WithEveryShopWeaponOwnedTheComingSoonPlateShowsAndZeroOffersAreReported)
{
    // Owning the whole catalogue leaves nothing to offer, whichever weapons the shop sells.
    for (const WeaponSkinInfo& weapon : GlobalSettings::GetWeaponInfos())
        Var::SetOwnedWeapon(weapon.Id());
    WeaponShop& shop = OpenShop();
    EXPECT_TRUE(shop.OfferedSkins().empty());
    EXPECT_EQ(shop.CurrentPlate(), shop.ComingSoonPlate());
    EXPECT_TRUE(Active(shop.ComingSoonPlate()));
    EXPECT_FALSE(Active(shop.OneSlotPlate()));
    EXPECT_FALSE(Active(shop.TwoSlotsPlate()));
    EXPECT_FALSE(Active(shop.ExitButton())) << "the exit waits for the remote delay";
    Leave(shop);
    const std::vector<Engine::OrderedJson> results = EventsNamed("shop_result");
    ASSERT_EQ(results.size(), 1u);
    // The result is sent even with no offers: the count is 0 and the cost fields are empty
    // strings.
    EXPECT_EQ(results[0][0], 0);
    EXPECT_EQ(Engine::Json::parse(results[0][1].get<std::string>())["cost_1"], "");
    EXPECT_EQ(finished, 1);
}

TEST_F(GunShopTest, PricesMissingNegativeOrUnreadableFallBackSafely)
{
    struct Case
    {
        const char* name;
        const char* prices;
        int cost; // of weapon 1, whose shipped local price is 300
    };
    // The local price is used only when the remote one is negative or the list can't be read. A
    // readable list that leaves the weapon out makes it cost 0, and a repeated id takes its last
    // entry.
    const Case cases[] = {
        {"listed", R"({"config": [{"id": 1, "cost": 40}]})", 40},
        {"a later entry wins", R"({"config": [{"id": 1, "cost": 40}, {"id": 1, "cost": 60}]})", 60},
        {"missing is free", R"({"config": [{"id": 3, "cost": 40}]})", 0},
        {"negative takes the local price", R"({"config": [{"id": 1, "cost": -500}]})", 300},
        {"unreadable takes the local list", "{config: nope", 300},
    };
    for (const Case& c : cases)
    {
        SetPrices(c.prices);
        Engine::LogCapture log;
        // Asked twice on purpose: the second call must return the same price without repeating the
        // warning.
        EXPECT_EQ(Game::Meta::WeaponCostConfigs::Instance().GetCost(1), c.cost) << c.name;
        EXPECT_EQ(Game::Meta::WeaponCostConfigs::Instance().GetCost(1), c.cost) << c.name;
        int warnings = 0;
        // Each comparison adds 0 or 1, counting lines at warning level or above that name the
        // price setting.
        for (const Engine::LogCapture::Line& line : log.Lines())
            warnings +=
                line.level >= Engine::LogLevel::Warning && line.text.find("weapon_cost_config") != std::string::npos;
        EXPECT_LE(warnings, 1) << c.name << ": logged once";
    }
}

} // namespace
