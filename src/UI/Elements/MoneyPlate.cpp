/*
 * Shows the money earned, either plainly or with an offer to triple it for a rewarded video. Init
 * fills both plates and arms a wait; Update ends the wait once the plate's animator is idle and
 * decides whether the video button pumps. A watched video pays the extra share, returns to the
 * default plate and raises OnMoneyAdded. The price lookup is shared by all plates and set from
 * outside.
 */
#include "UI/Elements/MoneyPlate.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Meta/GunShopResolver.h"
#include "Game/Meta/MoneyAgent.h"
#include "OrbikApp.h"
#include "UI/Elements/SimpleRewardedButtonHandler.h"
#include "Utils/HierarchyUtils.h"
#include "Var.h"

#include <fmt/format.h>

namespace UI::Elements
{

SPIRE_COMPONENT(MoneyPlate, _defaultPlate, _triplePlate, _defaultTextField, _tripleTextField, _tripleButton,
                _plateAnimator)

namespace
{
MoneyPlate::PriceLookup& Lookup()
{
    // A function-local static is constructed on first use, so the lookup can be set at any point
    // during startup.
    static MoneyPlate::PriceLookup lookup;
    return lookup;
}

} // namespace

void MoneyPlate::SetPriceLookup(PriceLookup lookup)
{
    Lookup() = std::move(lookup);
}

// Owning two or more weapons pumps regardless of balance. Otherwise it takes a known price above
// the balance: 300 against 500 pumps, while 500 against 500 or an unknown price does not.
bool MoneyPlate::ShouldPumpX3(int ownedWeapons, int balance, std::optional<int> firstSlotPrice)
{
    if (ownedWeapons > 1)
        return true;
    return firstSlotPrice.has_value() && balance < *firstSlotPrice;
}

bool MoneyPlate::CurrentPumpRule()
{
    const auto owned = Var::GetOwnedWeapons();
    const int ownedCount = owned ? static_cast<int>(owned->size()) : 0;
    std::optional<int> price;
    // The price matters only with at most one weapon owned, so the shop is not queried otherwise.
    // An unset lookup or an empty first slot leaves the price unknown.
    if (ownedCount <= 1 && Lookup())
    {
        const auto slots = Game::Meta::GunShopResolver::GetShopSlots();
        if (!slots.empty() && slots.front())
            price = Lookup()(slots.front()->Id());
    }
    return ShouldPumpX3(ownedCount, Game::Meta::MoneyAgent::GetCurrentAmountOfMoney(), price);
}

void MoneyPlate::Init(bool isX3, int earnedMoney)
{
    _earnedMoney = earnedMoney;
    _tripled = false;
    HierarchyUtils::SetActive(_defaultPlate, !isX3);
    HierarchyUtils::SetActive(_triplePlate, isX3);
    if (!_plateAnimator)
        _plateAnimator = GetComponent<Engine::Animator>();
    const std::string amount = fmt::format("+{}", earnedMoney);
    if (Engine::Text* text = _defaultTextField.Get())
        text->SetText(amount);
    if (Engine::Text* text = _tripleTextField.Get())
        text->SetText(amount);
    if (isX3)
        Analytics::LogAnalytics::SlotOnScreen({OrbikApp::AD_VIDEO_WINSCREEN_X3});
    if (SimpleRewardedButtonHandler* button = _tripleButton.Get())
    {
        button->Init(OrbikApp::AD_VIDEO_WINSCREEN_X3);
        // Held still until Update sees the idle state.
        button->SetShouldPump(false);
        if (!_listening)
        {
            button->VideoWatched.Add(this, &MoneyPlate::OnVideoWatched);
            _listening = true;
        }
    }
    _waitingForIdle = true;
}

void MoneyPlate::Update()
{
    if (!_waitingForIdle)
        return;
    // Without an animator there is no pop-in to wait for.
    const Engine::Animator* animator = _plateAnimator.Get();
    if (animator && !animator->CurrentStateIs(IdleState))
        return;
    // Cleared first, so the pump rule is evaluated once per Init and not every frame.
    _waitingForIdle = false;
    if (SimpleRewardedButtonHandler* button = _tripleButton.Get())
        button->SetShouldPump(CurrentPumpRule());
}

void MoneyPlate::OnVideoWatched(bool success)
{
    // A failed video keeps the listener, so the player can try again.
    if (!success)
        return;
    // Removed after the first success, so one Init pays the bonus once.
    if (SimpleRewardedButtonHandler* button = _tripleButton.Get())
        button->VideoWatched.Remove(this, &MoneyPlate::OnVideoWatched);
    _listening = false;
    _tripled = true;
    HierarchyUtils::SetActive(_triplePlate, false);
    HierarchyUtils::SetActive(_defaultPlate, true);
    // Adds two shares while the label shows three: for 50 earned, 100 is paid here and the text
    // reads +150. The first share is not paid by this class.
    Game::Meta::MoneyAgent::ChangeMoneyAmount(2 * _earnedMoney, Game::Meta::MoneyAgent::MoneyChangeSource::Level_Mult);
    if (Engine::Text* text = _defaultTextField.Get())
        text->SetText(fmt::format("+{}", 3 * _earnedMoney));
    OnMoneyAdded.Invoke();
}

void MoneyPlate::OnDestroy()
{
    if (SimpleRewardedButtonHandler* button = _tripleButton.Get(); button && _listening)
        button->VideoWatched.Remove(this, &MoneyPlate::OnVideoWatched);
    _listening = false;
}

} // namespace UI::Elements
