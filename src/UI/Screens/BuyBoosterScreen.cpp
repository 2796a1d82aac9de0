/*
 * Offers one booster in exchange for a watched video, with a no-thanks button that appears after a
 * delay. Show picks the offer, records that it was shown, builds its panel, wires the rewarded
 * button and starts the delay. Whichever answer comes first sets _decided, tells the panel and
 * closes the screen. The two wired flags keep each handler from being added twice and tell
 * Unsubscribe, which both Close and OnDestroy call, what there is to remove.
 */
#include "UI/Screens/BuyBoosterScreen.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Boosters/BoosterDescription.h"
#include "Game/Boosters/BoosterManager.h"
#include "Game/LevelController.h"
#include "Generic/GlobalEventDispatcher.h"
#include "OrbikApp.h"
#include "RemoteConfigWrapper.h"
#include "SceneLinks.h"
#include "UI/Elements/BoosterTemplates/NewGunBoosterTemplate.h"
#include "UI/Elements/BoosterTemplates/ShieldBoosterTemplate.h"
#include "UI/Elements/ButtonNoThanks.h"
#include "UI/Elements/SimpleRewardedButtonHandler.h"
#include "UI/ScreenManager.h"
#include "Var.h"

namespace UI
{

using Elements::ButtonNoThanks;
using Elements::SimpleRewardedButtonHandler;
using Elements::BoosterTemplates::IBoosterTemplate;
using Game::Boosters::BoosterType;

SPIRE_COMPONENT_EXTENDS(BuyBoosterScreen, BaseScreen, boosterName, boosterTemplateParent, continueButton, boosterButton)

namespace
{
[[maybe_unused]] const bool g_buyBoosterScreenRule = [] {
    ScreenManager::RegisterTemplateRule({UIScreens::BuyBoosterScreen,
                                         "BuyBoosterScreen",
                                         {"Window/Title", "Window/Template", "Window/BoosterButton", "Continue"}});
    return true;
}();

const Game::Boosters::BoosterDescription* CurrentOffer()
{
    if (Game::LevelController* level = SceneLinks::LevelController.Get(); level && level->BoosterManager())
        return level->BoosterManager()->CurrentBoosterOffer();
    return Game::Boosters::BoosterManager().CurrentBoosterOffer();
}

// Tries the cast on each component in turn, so a panel of either booster kind is found without
// naming its class; the first match wins.
IBoosterTemplate* FindTemplate(Engine::GameObject& object)
{
    std::vector<Engine::Component*> components;
    object.GetComponentsInChildren(components, true);
    for (Engine::Component* component : components)
        if (auto* panel = dynamic_cast<IBoosterTemplate*>(component))
            return panel;
    return nullptr;
}
} // namespace

void BuyBoosterScreen::Show()
{
    BaseScreen::Show();
    _decided = false;
    if (ButtonNoThanks* button = continueButton.Get())
    {
        button->GetGameObject().SetActive(false);
        button->SetSmall();
        button->SetTextToNoThanks();
    }
    _booster = CurrentOffer();
    if (!_booster)
    {
        // Nothing to offer any more: step aside so the level starts.
        Engine::Log::Warning("{}: no booster to offer; closing", GetGameObject().Path());
        Close();
        return;
    }
    // Reached only with an offer in hand, so a Show that finds none leaves these records
    // untouched. Here and below, any type other than Weapon is handled as the shield.
    if (_booster->Type() == BoosterType::Weapon)
        Var::SetTryGunBoosterShownTimes(Var::TryGunBoosterShownTimes() + 1);
    else
    {
        Var::SetShieldBoosterOfferShown(true);
        Generic::GlobalEventDispatcher::Instance().Dispatch(Game::Boosters::ShouldUpdateShieldsLabelEvent{});
    }
    if (Engine::Text* title = boosterName.Get())
        title->SetText(_booster->Name());
    CreateTemplate();

    _placement = _booster->Type() == BoosterType::Weapon ? OrbikApp::AD_VIDEO_MAINMENU_BOOSTER_WEAPON
                                                         : OrbikApp::AD_VIDEO_MAINMENU_BOOSTER_SHIELD;
    Analytics::LogAnalytics::SlotOnScreen({_placement});
    if (SimpleRewardedButtonHandler* button = boosterButton.Get())
    {
        button->Init(_placement);
        // Show may run again on the same object; a second subscription would deliver each video
        // result twice.
        if (!_videoWired)
        {
            button->VideoWatched.Add(this, &BuyBoosterScreen::OnVideoWatched);
            _videoWired = true;
        }
    }

    // The delayed call holds a reference instead of a bare pointer, so it does nothing if the
    // screen is destroyed before the delay ends.
    Engine::Ref<BuyBoosterScreen> self(this);
    _continueButtonSequence = Engine::Tweens::DelayedCall(
        RemoteConfigWrapper::DelayContinueBoosters(),
        [self] {
            if (self)
                self->ShowContinueButton();
        },
        true);
}

void BuyBoosterScreen::CreateTemplate()
{
    Engine::Transform* parent = boosterTemplateParent ? boosterTemplateParent.Get() : &GetGameObject().GetTransform();
    if (_booster->buyMenuTemplatePrefab)
    {
        Engine::GameObject& panel = Engine::Instantiate(_booster->buyMenuTemplatePrefab, parent);
        // Null when the instance carries no booster template; that case and a missing prefab both
        // fall through to the bare panel below.
        _boosterTemplate = FindTemplate(panel);
    }
    if (_boosterTemplate)
        return;
    // A description without a usable panel still grants its booster: a bare panel of the kind.
    Engine::Log::Error("{}: the {} booster has no offer panel with a booster template; showing a bare one",
                       GetGameObject().Path(), _booster->Type() == BoosterType::Weapon ? "weapon" : "shield");
    Engine::GameObject& bare = Engine::GameObject::Create("BoosterTemplate", parent);
    bare.AddComponent<Engine::RectTransform>();
    if (_booster->Type() == BoosterType::Weapon)
        _boosterTemplate = &bare.AddComponent<Elements::BoosterTemplates::NewGunBoosterTemplate>();
    else
        _boosterTemplate = &bare.AddComponent<Elements::BoosterTemplates::ShieldBoosterTemplate>();
}

void BuyBoosterScreen::ShowContinueButton()
{
    ButtonNoThanks* button = continueButton.Get();
    if (!button)
        return;
    button->GetGameObject().SetActive(true);
    if (Engine::Animator* animator = button->GetComponent<Engine::Animator>())
    {
        // A NormalTrigger still pending could otherwise compete with InTrigger.
        animator->ResetTrigger(NormalTrigger);
        animator->SetTrigger(InTrigger);
    }
    // Wired on first appearance; the flag covers the button being shown again before Unsubscribe
    // has run.
    if (Engine::Button* click = button->Button(); click && !_continueWired)
    {
        click->onClick.Add(this, &BuyBoosterScreen::OnContinueClicked);
        _continueWired = true;
    }
}

void BuyBoosterScreen::OnVideoWatched(bool success)
{
    // A failed video leaves the offer open, so the player can try again or decline. A result that
    // arrives after a decision is dropped, so the panel hears only one answer.
    if (!success || _decided)
        return;
    _decided = true;
    if (IBoosterTemplate* panel = _boosterTemplate.Get())
        panel->OnVideoSuccess();
    Close();
}

void BuyBoosterScreen::OnContinueClicked()
{
    if (_decided)
        return;
    // Set before the panel is told, so nothing its callback triggers can count as a second answer.
    _decided = true;
    if (IBoosterTemplate* panel = _boosterTemplate.Get())
        panel->OnCanceled();
    Close();
}

// May run twice, from Close and later from OnDestroy; the cleared flags keep the second pass from
// removing handlers again.
void BuyBoosterScreen::Unsubscribe()
{
    // Stopped first, so the delayed call cannot show and wire the continue button after its
    // handler was removed.
    _continueButtonSequence.Kill();
    if (SimpleRewardedButtonHandler* button = boosterButton.Get(); button && _videoWired)
        button->VideoWatched.Remove(this, &BuyBoosterScreen::OnVideoWatched);
    _videoWired = false;
    if (ButtonNoThanks* button = continueButton.Get(); button && _continueWired)
        if (Engine::Button* click = button->Button())
            click->onClick.Remove(this, &BuyBoosterScreen::OnContinueClicked);
    _continueWired = false;
}

void BuyBoosterScreen::Close()
{
    // Done before the base class closes, so neither button reaches this screen while it is going
    // away.
    Unsubscribe();
    BaseScreen::Close();
}

void BuyBoosterScreen::OnDestroy()
{
    // Covers a screen destroyed without Close having been called.
    Unsubscribe();
}

} // namespace UI
