/*
 * Runs a weapon shop in three layers. WeaponShop::Init fetches the offer, picks a plate by its
 * size and starts the timer for the exit button; the plate hands entry i to its slot i, and the
 * slot handles price, taps and payment. A purchase travels back up: TryBuy spends and records,
 * OnSkinBought lets the plate append the weapon to its obtained list, and Finish reports that
 * list. Weapon entries are held as raw pointers, so they must outlive the shop. Flags remember
 * which click and money handlers are registered, so teardown can run from both Finish and
 * OnDestroy.
 */
#include "UI/Elements/GunShop.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Meta/GunShopResolver.h"
#include "Game/Meta/RewardResolver.h"
#include "Game/Meta/WeaponCostConfigs.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "UI/Elements/ButtonNoThanks.h"
#include "Utils/HierarchyUtils.h"
#include "Var.h"

#include <algorithm>
#include <string>

namespace UI::Elements
{

SPIRE_COMPONENT(WeaponShopSlot, _defaultState, _boughtState, _gunSlot, _buyButton, _buyTextField, _equippedTextField,
                _nameTextField, _gunImage, _notEnoughMoneyPrefab, _plateAnimator, _buyButtonAnimator)
SPIRE_COMPONENT(WeaponShopPlate, _slots)
SPIRE_COMPONENT(WeaponShop, _noThanksButton, _twoSlotsPlate, _oneSlotPlate, _comingSoonPlatePlate)

namespace
{
using Game::Meta::MoneyAgent;
using MoneyChanged = MoneyAgent::MoneyAmountChangedEvent;

constexpr float kCaptionSeconds = 1.5f;
} // namespace

// --- Slot --------------------------------------------------------------------------------------------

void WeaponShopSlot::Init(const Game::Configs::WeaponSkinInfo& entry)
{
    // Keeps the address, not a copy; TryBuy reads the id and name through it later.
    _skinInfo = &entry;
    _bought = false;
    _price = Game::Meta::WeaponCostConfigs::Instance().GetCost(entry.Id());
    // An entry without an icon leaves the image's present sprite in place.
    if (Engine::Image* image = _gunImage.Get(); image && !entry.Icon().empty())
        image->sprite = entry.Icon();
    if (Engine::Text* name = _nameTextField.Get())
        name->SetText(entry.Name());
    HierarchyUtils::SetActive(_defaultState, true);
    HierarchyUtils::SetActive(_boughtState, false);
    HierarchyUtils::SetActive(_buyButton, true);
    // The flag keeps a repeated Init from adding a second click handler, which would run TryBuy
    // twice per tap.
    if (Engine::Button* buy = _buyButton.Get(); buy && !_buyWired)
    {
        buy->onClick.Add(this, &WeaponShopSlot::TryBuy);
        _buyWired = true;
    }
    if (Engine::Text* price = _buyTextField.Get())
        price->SetText(std::to_string(_price));
    HierarchyUtils::SetActive(_equippedTextField, false);
    // Coins arriving on the same screen (the x3 video) may make the weapon affordable.
    if (!_moneyWired)
    {
        Generic::GlobalEventDispatcher::Instance().AddListener<MoneyChanged>(this, &WeaponShopSlot::OnMoneyChanged);
        _moneyWired = true;
    }
    UpdateBuyButton();
    // The pump is set once right away and once more when the plate has settled.
    StartRoutine(RefreshWhenShown());
}

// Checks the plate's animator once a frame until it reaches its idle state, then sets the pump
// again. The reference is read anew on each pass, so a missing animator ends the wait instead of
// holding it forever.
Engine::Routine WeaponShopSlot::RefreshWhenShown()
{
    // Polled in the body: predicates that capture more than a handle trip GCC 12's coroutine frames.
    for (;;)
    {
        const Engine::Animator* plate = _plateAnimator.Get();
        if (!plate || plate->CurrentStateName(0) == "PopUpIdle")
            break;
        co_await Engine::NextFrame{};
    }
    UpdateBuyButton();
}

void WeaponShopSlot::UpdateBuyButton()
{
    // No stored weapon list counts as owning none.
    const size_t owned = Var::GetOwnedWeapons().value_or(std::vector<int>{}).size();
    // An exact balance is enough: with one weapon owned and a price of 500, a balance of 500 pumps
    // and 499 does not. This drives the animation only; TryBuy does not look at it or at the
    // number of weapons owned.
    _pumping = !_bought && owned < 2 && MoneyAgent::GetCurrentAmountOfMoney() >= _price;
    if (Engine::Animator* animator = _buyButtonAnimator.Get())
        animator->SetBool(NormalIsPumpParameter, _pumping);
}

// The event's contents are ignored because UpdateBuyButton reads the current balance itself.
void WeaponShopSlot::OnMoneyChanged(const MoneyChanged&)
{
    UpdateBuyButton();
}

// Handles a tap on the buy button: a short balance shows the caption and changes nothing else,
// otherwise the price is paid, the slot switches to its bought look, and the weapon is recorded
// and equipped before listeners are told.
void WeaponShopSlot::TryBuy()
{
    // Stops a second purchase from the same slot, and a tap before Init has supplied a weapon.
    if (_bought || !_skinInfo)
        return;
    if (MoneyAgent::GetCurrentAmountOfMoney() < _price)
    {
        // One caption at a time: further taps add nothing until the current one is destroyed and
        // the reference reads null again.
        if (_notEnoughMoneyPrefab && !_caption)
        {
            Engine::Button* buy = _buyButton.Get();
            Engine::Transform* parent = buy ? &buy->GetGameObject().GetTransform() : &GetGameObject().GetTransform();
            Engine::GameObject& caption = Engine::Instantiate(_notEnoughMoneyPrefab, parent);
            _caption = &caption;
            // The delayed call holds a reference rather than a pointer, because the caption may be
            // gone with its parent before the time is up.
            Engine::Ref<Engine::GameObject> captionRef(&caption);
            Engine::Tweens::DelayedCall(
                kCaptionSeconds,
                [captionRef] {
                    if (captionRef)
                        Engine::Destroy(captionRef.Get());
                },
                true);
        }
        return;
    }
    // Spend first: a purchase the balance cannot cover after all must not hand out the weapon.
    if (!MoneyAgent::ChangeMoneyAmount(-_price, MoneyAgent::MoneyChangeSource::Outcome, _skinInfo->Name()))
        return;
    // From here on the pump rule is false whatever the balance, and further taps return at the
    // top.
    _bought = true;
    HierarchyUtils::SetActive(_defaultState, false);
    HierarchyUtils::SetActive(_boughtState, true);
    HierarchyUtils::SetActive(_buyButton, false);
    if (Engine::Button* buy = _buyButton.Get(); buy && _buyWired)
        buy->onClick.Remove(this, &WeaponShopSlot::TryBuy);
    // Cleared along with the removal, so DeInit does not remove the handler again and a later Init
    // can add it back.
    _buyWired = false;
    HierarchyUtils::SetActive(_equippedTextField, true);

    Game::Meta::RewardResolver::SetWeaponOwned(_skinInfo->Id(), Game::Meta::RewardSource::Money);
    Var::SetWeaponSkinInfoId(_skinInfo->Id());
    // The level just completed: the next level's weapon-trial offer is skipped after a purchase.
    GlobalSettings::PlayerBoughtGunLastLevel = Var::CurrentLevel() - 1;
    UpdateBuyButton();
    // Raised last, when the weapon is already owned and equipped, so listeners see the finished
    // purchase.
    OnSkinBought.Invoke(*_skinInfo);
}

// Undoes the registrations made by Init. Each flag is cleared after use, so the plate's DeInit
// followed by OnDestroy removes nothing twice.
void WeaponShopSlot::DeInit()
{
    if (Engine::Button* buy = _buyButton.Get(); buy && _buyWired)
        buy->onClick.Remove(this, &WeaponShopSlot::TryBuy);
    _buyWired = false;
    if (_moneyWired)
        Generic::GlobalEventDispatcher::Instance().RemoveListener<MoneyChanged>(this, &WeaponShopSlot::OnMoneyChanged);
    _moneyWired = false;
}

void WeaponShopSlot::OnDestroy()
{
    DeInit();
}

// --- Plate -------------------------------------------------------------------------------------------

WeaponShopSlot* WeaponShopPlate::Slot(int index) const
{
    if (index < 0 || index >= static_cast<int>(_slots.size()))
        return nullptr;
    return _slots[static_cast<size_t>(index)].Get();
}

// Gives entry i to slot i and hides slots that have no entry: two slots with one entry show slot 0
// and hide slot 1. Entries beyond the number of slots are ignored.
void WeaponShopPlate::Init(const std::vector<const Game::Configs::WeaponSkinInfo*>& entries)
{
    // The list belongs to one round of offers, so purchases from an earlier Init are not reported
    // again.
    _weaponsObtained.clear();
    for (size_t i = 0; i < _slots.size(); ++i)
    {
        WeaponShopSlot* slot = _slots[i].Get();
        if (!slot)
            continue;
        if (i >= entries.size() || !entries[i])
        {
            slot->GetGameObject().SetActive(false);
            continue;
        }
        slot->GetGameObject().SetActive(true);
        slot->Init(*entries[i]);
        slot->OnSkinBought.Add(this, &WeaponShopPlate::OnSlotBought);
    }
}

void WeaponShopPlate::OnSlotBought(const Game::Configs::WeaponSkinInfo& entry)
{
    _weaponsObtained.push_back(&entry);
}

// Goes over hidden slots as well; for a slot that was never set up the flags in its own DeInit are
// false. The obtained list is kept.
void WeaponShopPlate::DeInit()
{
    for (const Engine::Ref<WeaponShopSlot>& ref : _slots)
        if (WeaponShopSlot* slot = ref.Get())
        {
            slot->OnSkinBought.Remove(this, &WeaponShopPlate::OnSlotBought);
            slot->DeInit();
        }
}

// --- Shop --------------------------------------------------------------------------------------------

void WeaponShop::Init()
{
    _finished = false;
    HierarchyUtils::SetActive(_noThanksButton, false);
    _noThanksTween.Kill();
    // The timer captures a reference, so it does nothing if the shop is destroyed before the delay
    // ends.
    Engine::Ref<WeaponShop> self(this);
    _noThanksTween = Engine::Tweens::DelayedCall(
        std::max(0.0f, RemoteConfigWrapper::DelayContinue()),
        [self] {
            if (self)
                self->ShowExitButton();
        },
        true);

    _offeredSkins = Game::Meta::GunShopResolver::GetShopSlots();
    const size_t offered = _offeredSkins.size();
    // Exactly one plate is switched on: none offered shows the third plate, one the single-slot
    // plate, and two or more the two-slot plate.
    HierarchyUtils::SetActive(_twoSlotsPlate, offered >= 2);
    HierarchyUtils::SetActive(_oneSlotPlate, offered == 1);
    HierarchyUtils::SetActive(_comingSoonPlatePlate, offered == 0);
    if (offered == 0)
    {
        // This plate is not initialized, as there is nothing to sell; the exit timer is already
        // running, so the player can still leave.
        _currentPlate = _comingSoonPlatePlate;
        return;
    }
    _currentPlate = offered >= 2 ? _twoSlotsPlate : _oneSlotPlate;
    if (WeaponShopPlate* plate = _currentPlate.Get())
        plate->Init(_offeredSkins);
    else
        Engine::Log::Error("{}: the weapon shop has no plate for {} weapon(s)", GetGameObject().Path(), offered);
}

// Runs when the delay ends. The finished check keeps the button from appearing after the shop has
// closed.
void WeaponShop::ShowExitButton()
{
    ButtonNoThanks* button = _noThanksButton.Get();
    if (!button || _finished)
        return;
    button->GetGameObject().SetActive(true);
    button->SetBig();
    button->SetText(_noThanksText);
    if (Engine::Button* click = button->Button(); click && !_exitWired)
    {
        click->onClick.Add(this, &WeaponShop::Finish);
        _exitWired = true;
    }
}

// Closes the shop once; the flag makes a second tap on the exit button do nothing.
void WeaponShop::Finish()
{
    if (_finished)
        return;
    _finished = true;
    // Stands in for the obtained list when there is no plate; being static, it can be passed by
    // reference without a copy.
    static const std::vector<const Game::Configs::WeaponSkinInfo*> none;
    const WeaponShopPlate* plate = _currentPlate.Get();
    Analytics::LogAnalytics::LogShopResult(static_cast<int>(_offeredSkins.size()), _offeredSkins,
                                           plate ? plate->WeaponsObtained() : none);
    TearDown();
    // Comes last, so no member is touched after the listeners have run.
    Finished.Invoke();
}

// Both plates are shut down whichever one was in use, and killing the timer keeps the exit button
// from showing later.
void WeaponShop::TearDown()
{
    if (ButtonNoThanks* button = _noThanksButton.Get(); button && _exitWired)
        if (Engine::Button* click = button->Button())
            click->onClick.Remove(this, &WeaponShop::Finish);
    _exitWired = false;
    _noThanksTween.Kill();
    if (WeaponShopPlate* two = _twoSlotsPlate.Get())
        two->DeInit();
    if (WeaponShopPlate* one = _oneSlotPlate.Get())
        one->DeInit();
}

void WeaponShop::OnDestroy()
{
    TearDown();
}

} // namespace UI::Elements
