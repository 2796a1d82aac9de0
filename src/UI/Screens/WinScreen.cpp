/*
 * Runs the end of a level as a chain of delayed steps: an optional progress bar, then the money
 * plate, then either a follow-up element (chests or gun shop) or the continue button. Init starts
 * the chain and, beside it, a timer that credits the coins. Which follow-up appears comes from a
 * remote sequence indexed by level. The elements are reached through registered hooks, so this
 * code knows them only as components that can be found, started and listened to. Every way out
 * goes through Close or OnDestroy, which pay coins still pending and detach the handlers.
 */
#include "UI/Screens/WinScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Meta/ChestRewardLogic.h"
#include "Game/Meta/MoneyAgent.h"
#include "Game/Meta/RewardResolver.h"
#include "RemoteConfigWrapper.h"
#include "UI/Elements/IngameCoinsHeader.h"
#include "UI/Elements/MoneyPlate.h"
#include "UI/Elements/Progress.h"
#include "UI/ScreenManager.h"
#include "Utils/HierarchyUtils.h"
#include "Var.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace UI
{

SPIRE_COMPONENT_EXTENDS(WinScreen, BaseScreen, _progress, _chestOffer, _weaponShop, _moneyPlate, _continueButton,
                        _continueButtonTextField, _continueButtonAnimator, _moneyHeader, _levelLabel,
                        _delayBetweenElements)

namespace
{
[[maybe_unused]] const bool g_winScreenRule = [] {
    ScreenManager::RegisterTemplateRule(
        {UIScreens::LevelCompleteScreen,
         "WinScreen",
         {"Header/Level", "Coins", "Progress", "MoneyPlate", "Continue", "Continue/Label"}});
    return true;
}();

// A function-local static is built on first use, so elements may register during static
// initialisation in any order.
std::map<WinScreen::ScreenType, WinScreen::ElementHooks>& Hooks()
{
    static std::map<WinScreen::ScreenType, WinScreen::ElementHooks> hooks;
    return hooks;
}

// An entry lacking one of its three hooks counts as absent, so callers can use all of them
// unchecked.
const WinScreen::ElementHooks* FindHooks(WinScreen::ScreenType type)
{
    auto it = Hooks().find(type);
    return it != Hooks().end() && it->second.find && it->second.init && it->second.finished ? &it->second : nullptr;
}

// An empty element means the gun shop, while an unknown word means no follow-up.
WinScreen::ScreenType ParseElement(const std::string& element)
{
    if (element == "x3")
        return WinScreen::ScreenType::MoneyX3;
    if (element == "chests")
        return WinScreen::ScreenType::Chests;
    if (element == "gunshop" || element.empty())
        return WinScreen::ScreenType::GunShop;
    return WinScreen::ScreenType::None;
}
} // namespace

void WinScreen::RegisterElement(ScreenType type, ElementHooks hooks)
{
    // Registering a type again replaces its earlier hooks.
    Hooks()[type] = std::move(hooks);
}

void WinScreen::RemoveElement(ScreenType type)
{
    Hooks().erase(type);
}

// Picks the entry for a level from a comma-separated list that repeats endlessly. With
// "x3,chests,gunshop" and a sequence start of 3, level 7 gives (7 - 3) % 3 = 1, chests. The chosen
// type must also have reached its own start level.
WinScreen::ScreenType WinScreen::ScreenTypeFor(std::string_view sequence, int level, const SequenceRules& rules)
{
    std::string text;
    text.reserve(sequence.size());
    for (char c : sequence)
        if (c != ' ')
            text.push_back(c);
    // A blank sequence turns follow-ups off, unlike a blank entry between commas, which
    // ParseElement reads as the gun shop.
    if (text.empty())
        return ScreenType::None;
    std::vector<std::string> elements;
    size_t from = 0;
    while (true)
    {
        // Text after the last comma is an entry as well, so "x3," has two: x3 and an empty one.
        const size_t comma = text.find(',', from);
        elements.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    const long long count = static_cast<long long>(elements.size());
    // 64-bit and a true modulo, so any start level (even a hostile one) lands inside the list.
    long long index = (static_cast<long long>(level) - rules.sequenceStart) % count;
    // The remainder in C++ keeps the sign: level 1 with start 3 and three entries gives -2, which
    // becomes 1.
    if (index < 0)
        index += count;
    const ScreenType type = ParseElement(elements[static_cast<size_t>(index)]);
    int unlock = 0;
    switch (type)
    {
        case ScreenType::GunShop:
            unlock = rules.gunShopStartLevel;
            break;
        case ScreenType::MoneyX3:
            unlock = rules.moneyX3StartLevel;
            break;
        case ScreenType::Chests:
            unlock = rules.chestsStartLevel;
            break;
        case ScreenType::None:
            return ScreenType::None;
    }
    // A type that is still locked leaves its place empty; the next entry doesn't move up.
    return level < unlock ? ScreenType::None : type;
}

WinScreen::ScreenType WinScreen::GetCurrentScreenType()
{
    SequenceRules rules;
    rules.sequenceStart = RemoteConfigWrapper::WinscreenSequenceStart();
    rules.gunShopStartLevel = RemoteConfigWrapper::GunShopStartLevel();
    rules.moneyX3StartLevel = RemoteConfigWrapper::MoneyX3StartLevel();
    rules.chestsStartLevel = RemoteConfigWrapper::ChestsStartLevel();
    const std::string sequence = RemoteConfigWrapper::WinscreenSequence();
    // The empty word is on the accepted list because ParseElement gives it a meaning.
    RemoteConfigWrapper::WarnUnknownWords("winscreen_sequence", sequence, {"x3", "chests", "gunshop", ""});
    // The sequence is indexed with one less than the stored level, whereas the checks in Init and
    // ShowPlateAndFollowUp use the stored level itself.
    return ScreenTypeFor(sequence, Var::CurrentLevel() - 1, rules);
}

// With multipliers of 5 and 20, 10 enemies and 2 hostages make 50 + 40 = 90 coins.
int WinScreen::MoneyFor(int enemies, int hostages)
{
    return enemies * RemoteConfigWrapper::EnemiesToMoneyMultiplier() +
           hostages * RemoteConfigWrapper::HostagesToMoneyMultiplier();
}

// Starts with every optional part hidden; the later steps switch on the ones that are due.
void WinScreen::Show()
{
    BaseScreen::Show();
    HierarchyUtils::SetActive(_chestOffer, false);
    HierarchyUtils::SetActive(_weaponShop, false);
    HierarchyUtils::SetActive(_progress, false);
    HierarchyUtils::SetActive(_moneyPlate, false);
    HierarchyUtils::SetActive(_continueButton, false);
}

void WinScreen::Init(int level, int enemies, int hostages)
{
    if (Elements::IngameCoinsHeader* header = _moneyHeader.Get())
        header->Init();
    _moneyToAdd = MoneyFor(enemies, hostages);
    // The delayed calls hold a Ref and test it, so they do nothing if the screen is gone when they
    // fire.
    Engine::Ref<WinScreen> self(this);
    _creditTween = Engine::Tweens::DelayedCall(
        CreditDelay,
        [self] {
            if (self)
                self->CreditMoney();
        },
        true);
    if (Engine::Text* label = _levelLabel.Get())
        label->SetText("Level " + std::to_string(level));
    HierarchyUtils::SetActive(_moneyPlate, false);

    // The bar needs a character skin left to win and a stored level above the start level: with a
    // start of 5 it first shows at 6.
    if (Game::Meta::RewardResolver::NextCharacterSkinId() &&
        RemoteConfigWrapper::ClothesCustomizeStartLevel() < Var::CurrentLevel())
    {
        _stepTween = Engine::Tweens::DelayedCall(
            _delayBetweenElements,
            [self] {
                if (self)
                    self->ShowProgress();
            },
            true);
        return;
    }
    // Without the bar, the chain goes on as if the bar had just finished.
    OnProgressFinished();
}

// Reached from the timer, Close and OnDestroy; the flag lets only the first call pay.
void WinScreen::CreditMoney()
{
    if (_credited)
        return;
    _credited = true;
    Game::Meta::MoneyAgent::ChangeMoneyAmount(_moneyToAdd, Game::Meta::MoneyAgent::MoneyChangeSource::Level, "");
}

void WinScreen::ShowProgress()
{
    Elements::Progress* progress = _progress.Get();
    if (!progress)
    {
        OnProgressFinished();
        return;
    }
    progress->GetGameObject().SetActive(true);
    _progressShown = true;
    if (!_progressWired)
    {
        // Added before Init, so a Finished raised from within Init is heard.
        progress->Finished.Add(this, &WinScreen::OnProgressFinished);
        _progressWired = true;
    }
    progress->Init();
}

// Called by the bar's event or directly when no bar is shown, hence the check of the wired flag
// before removing the handler.
void WinScreen::OnProgressFinished()
{
    if (Elements::Progress* progress = _progress.Get())
    {
        if (_progressWired)
            progress->Finished.Remove(this, &WinScreen::OnProgressFinished);
        progress->GetGameObject().SetActive(false);
    }
    _progressWired = false;
    _progressShown = false;
    Engine::Ref<WinScreen> self(this);
    _stepTween = Engine::Tweens::DelayedCall(
        _delayBetweenElements,
        [self] {
            if (self)
                self->ShowPlateAndFollowUp();
        },
        true);
}

// Shows the plate whatever the follow-up is, then tries to start that follow-up. Any case that
// starts nothing ends at the continue button.
void WinScreen::ShowPlateAndFollowUp()
{
    const ScreenType type = GetCurrentScreenType();
    if (Elements::MoneyPlate* plate = _moneyPlate.Get())
    {
        plate->GetGameObject().SetActive(true);
        plate->Init(type == ScreenType::MoneyX3, _moneyToAdd);
    }
    switch (type)
    {
        case ScreenType::Chests:
            // Chests with nothing to hold would ask for adverts that pay nothing.
            if (!Game::Meta::ChestRewardLogic::AnySetAvailable())
            {
                Engine::Log::Warning("winscreen_chests_rewards: no reward set can be chosen, locally or remotely; "
                                     "showing the continue button instead of the chests");
                break;
            }
            if (StartElement(type))
                return;
            break;
        case ScreenType::GunShop:
            if (StartElement(type))
                return;
            break;
        case ScreenType::MoneyX3:
            // The tripled offer sits on the plate itself, so the gun shop can still follow it once
            // its start level is reached.
            if (RemoteConfigWrapper::GunShopStartLevel() <= Var::CurrentLevel() && StartElement(ScreenType::GunShop))
                return;
            break;
        case ScreenType::None:
            break;
    }
    ShowContinueButton();
}

// Only the gun shop and the chests have an object of their own.
Engine::GameObject* WinScreen::ElementObject(ScreenType type) const
{
    switch (type)
    {
        case ScreenType::GunShop:
            return _weaponShop.Get();
        case ScreenType::Chests:
            return _chestOffer.Get();
        default:
            return nullptr;
    }
}

// Returns true only if the element is running and will end the screen through OnElementFinished;
// on false the caller has to offer another way out.
bool WinScreen::StartElement(ScreenType type)
{
    Engine::GameObject* object = ElementObject(type);
    const ElementHooks* hooks = FindHooks(type);
    Engine::Component* element = object && hooks ? hooks->find(*object) : nullptr;
    if (!element)
    {
        // The screen must stay leavable: without the element the continue button stands in.
        Engine::Log::Warning("{}: no {} element on the win screen; showing the continue button", GetGameObject().Path(),
                             type == ScreenType::Chests ? "chest" : "weapon shop");
        return false;
    }
    object->SetActive(true);
    _element = element;
    _elementType = type;
    // Unlike _elementType, this isn't cleared by Unsubscribe, so it still tells which follow-up
    // ran.
    _followUp = type;
    // The element is recorded and subscribed to before init, so one that finishes at once is still
    // handled and detached properly.
    hooks->finished(*element).Add(this, &WinScreen::OnElementFinished);
    hooks->init(*element);
    return true;
}

void WinScreen::OnElementFinished()
{
    Unsubscribe();
    Close();
}

bool WinScreen::IsElementRunning(ScreenType type) const
{
    return _elementType == type && _element.Get() != nullptr;
}

// If there is no button to show, the screen closes itself so the player isn't stuck on it.
void WinScreen::ShowContinueButton()
{
    Engine::Button* button = _continueButton.Get();
    if (!button)
    {
        Engine::Log::Error("{}: the win screen has no continue button; closing it", GetGameObject().Path());
        Close();
        return;
    }
    button->GetGameObject().SetActive(true);
    // Keeps a repeated call from adding the click handler twice.
    if (!_continueWired)
    {
        button->onClick.Add(this, &WinScreen::OnContinueClicked);
        _continueWired = true;
    }
    if (Engine::Text* text = _continueButtonTextField.Get())
        text->SetText(ContinueButtonText);
    // The button's own animator stands in when none is assigned.
    Engine::Animator* animator = _continueButtonAnimator.Get();
    if (!animator)
        animator = button->GetComponent<Engine::Animator>();
    if (animator)
    {
        animator->ResetTrigger(NormalTrigger);
        animator->SetTrigger(InTrigger);
    }
}

bool WinScreen::IsContinueShown() const
{
    const Engine::Button* button = _continueButton.Get();
    return button && button->GetGameObject().ActiveInHierarchy();
}

void WinScreen::OnContinueClicked()
{
    Close();
}

// Can run repeatedly, as it does when OnElementFinished leads into Close: each part clears its
// reference or flag. The credit timer is left alone, since its callers must pay the coins when
// they stop it.
void WinScreen::Unsubscribe()
{
    // Needs _elementType to find the hooks, so that is reset only afterwards.
    if (Engine::Component* element = _element.Get())
        if (const ElementHooks* hooks = FindHooks(_elementType))
            hooks->finished(*element).Remove(this, &WinScreen::OnElementFinished);
    _element.Reset();
    _elementType = ScreenType::None;
    if (Elements::Progress* progress = _progress.Get(); progress && _progressWired)
        progress->Finished.Remove(this, &WinScreen::OnProgressFinished);
    _progressWired = false;
    if (Engine::Button* button = _continueButton.Get(); button && _continueWired)
        button->onClick.Remove(this, &WinScreen::OnContinueClicked);
    _continueWired = false;
    // Stops a pending step from bringing up the plate or the button on a screen that is leaving.
    _stepTween.Kill();
}

void WinScreen::Close()
{
    // The coins of the level are the player's even when the screen goes within half a second.
    if (_creditTween.IsActive())
    {
        // An active timer means the coins aren't paid yet, so it is stopped and they are paid
        // here.
        _creditTween.Kill();
        CreditMoney();
    }
    Unsubscribe();
    BaseScreen::Close();
}

// Covers a screen destroyed without Close; after a Close the timer is no longer active and nothing
// is paid again.
void WinScreen::OnDestroy()
{
    Unsubscribe();
    if (_creditTween.IsActive())
    {
        _creditTween.Kill();
        CreditMoney();
    }
}

} // namespace UI
