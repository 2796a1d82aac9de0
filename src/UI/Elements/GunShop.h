#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Game/Meta/MoneyAgent.h"
#include "Generic/GlobalEventDispatcher.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{
class Animator;
class Button;
class GameObject;
class Image;
class Prefab;
class Text;
class Transform;
} // namespace Engine

namespace Game::Configs
{
class WeaponSkinInfo;
}

namespace UI::Elements
{

class ButtonNoThanks;

/// One weapon on sale: its picture, the price on the buy button, and after a purchase the
/// "equipped" state. Buying spends the coins, records the weapon as owned and equips it at once.
class WeaponShopSlot final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(WeaponShopSlot)

  public:
    static constexpr std::string_view NormalIsPumpParameter = "normal_is_pump";

    Engine::Event<const Game::Configs::WeaponSkinInfo&> OnSkinBought;

    void Init(const Game::Configs::WeaponSkinInfo& entry);
    /// The buy button pumps while the player owns fewer than two weapons and can pay.
    void UpdateBuyButton();
    void DeInit();

    const Game::Configs::WeaponSkinInfo* SkinInfo() const { return _skinInfo; }
    int Price() const { return _price; }
    bool IsBought() const { return _bought; }
    bool IsPumping() const { return _pumping; }
    Engine::Button* BuyButton() const { return _buyButton.Get(); }
    /// The lack-of-coins caption last shown; null when none is up.
    Engine::GameObject* NotEnoughMoneyCaption() const { return _caption.Get(); }

    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    void TryBuy();
    void OnMoneyChanged(const Game::Meta::MoneyAgent::MoneyAmountChangedEvent& e);
    Engine::Routine RefreshWhenShown();

    Engine::Ref<Engine::GameObject> _defaultState;
    Engine::Ref<Engine::GameObject> _boughtState;
    Engine::Ref<Engine::Transform> _gunSlot;
    Engine::Ref<Engine::Button> _buyButton;
    Engine::Ref<Engine::Text> _buyTextField;
    Engine::Ref<Engine::Text> _equippedTextField;
    Engine::Ref<Engine::Text> _nameTextField;
    Engine::Ref<Engine::Image> _gunImage;
    std::shared_ptr<const Engine::Prefab> _notEnoughMoneyPrefab;
    Engine::Ref<Engine::Animator> _plateAnimator;
    Engine::Ref<Engine::Animator> _buyButtonAnimator;

    const Game::Configs::WeaponSkinInfo* _skinInfo = nullptr;
    Engine::Ref<Engine::GameObject> _caption;
    int _price = 0;
    bool _bought = false;
    bool _pumping = false;
    bool _buyWired = false;
    bool _moneyWired = false;
};

/// A plate of one or two slots (or none: the "coming soon" plate).
class WeaponShopPlate final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(WeaponShopPlate)

  public:
    void Init(const std::vector<const Game::Configs::WeaponSkinInfo*>& entries);
    void DeInit();
    const std::vector<const Game::Configs::WeaponSkinInfo*>& WeaponsObtained() const { return _weaponsObtained; }
    WeaponShopSlot* Slot(int index) const;
    bool WantsUpdates() const override { return false; }

  private:
    void OnSlotBought(const Game::Configs::WeaponSkinInfo& entry);

    std::vector<Engine::Ref<WeaponShopSlot>> _slots;
    std::vector<const Game::Configs::WeaponSkinInfo*> _weaponsObtained;
};

/// The win screen's weapon shop: one or two weapons the player does not own at their remote
/// prices, or a "coming soon" plate when every shop weapon is owned. "EXIT SHOP" comes after the
/// remote delay; leaving reports the result and raises Finished.
class WeaponShop final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(WeaponShop)

  public:
    static constexpr std::string_view _noThanksText = "EXIT SHOP";

    Engine::Event<> Finished;

    /// Picks the offered weapons and lays the shop out; call once when the element is shown.
    void Init();

    const std::vector<const Game::Configs::WeaponSkinInfo*>& OfferedSkins() const { return _offeredSkins; }
    /// The plate in use (null before Init).
    WeaponShopPlate* CurrentPlate() const { return _currentPlate.Get(); }
    WeaponShopPlate* TwoSlotsPlate() const { return _twoSlotsPlate.Get(); }
    WeaponShopPlate* OneSlotPlate() const { return _oneSlotPlate.Get(); }
    WeaponShopPlate* ComingSoonPlate() const { return _comingSoonPlatePlate.Get(); }
    ButtonNoThanks* ExitButton() const { return _noThanksButton.Get(); }

    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    void ShowExitButton();
    void Finish();
    void TearDown();

    Engine::Ref<ButtonNoThanks> _noThanksButton;
    Engine::Ref<WeaponShopPlate> _twoSlotsPlate;
    Engine::Ref<WeaponShopPlate> _oneSlotPlate;
    Engine::Ref<WeaponShopPlate> _comingSoonPlatePlate;

    Engine::Tween _noThanksTween;
    std::vector<const Game::Configs::WeaponSkinInfo*> _offeredSkins;
    Engine::Ref<WeaponShopPlate> _currentPlate;
    bool _exitWired = false;
    bool _finished = false;
};

} // namespace UI::Elements
