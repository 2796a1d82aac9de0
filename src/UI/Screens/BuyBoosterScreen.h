#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"
#include "UI/BaseScreen.h"

#include <string>

namespace Engine
{
class Text;
class Transform;
} // namespace Engine

namespace Game::Boosters
{
struct BoosterDescription;
}

namespace UI
{

namespace Elements
{
class ButtonNoThanks;
class SimpleRewardedButtonHandler;
namespace BoosterTemplates
{
class IBoosterTemplate;
}
} // namespace Elements

/// The offer before a level: one booster (the shield or a weapon trial) for a rewarded video, and
/// a decline button that appears after a remote delay. Closing, whatever the choice, starts the
/// level.
class BuyBoosterScreen final : public BaseScreen
{
    SPIRE_COMPONENT_BODY(BuyBoosterScreen)

  public:
    static constexpr const char* InTrigger = "on_in";
    static constexpr const char* NormalTrigger = "Normal";

    void Show() override;
    void Close() override;
    UIScreens GetScreenType() const override { return UIScreens::BuyBoosterScreen; }

    const Game::Boosters::BoosterDescription* Booster() const { return _booster; }
    const std::string& Placement() const { return _placement; }
    Elements::ButtonNoThanks* ContinueButton() const { return continueButton.Get(); }
    Elements::SimpleRewardedButtonHandler* BoosterButton() const { return boosterButton.Get(); }
    Elements::BoosterTemplates::IBoosterTemplate* Template() const { return _boosterTemplate.Get(); }

    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    void CreateTemplate();
    void ShowContinueButton();
    void OnVideoWatched(bool success);
    void OnContinueClicked();
    void Unsubscribe();

    Engine::Ref<Engine::Text> boosterName;
    Engine::Ref<Engine::Transform> boosterTemplateParent;
    Engine::Ref<Elements::ButtonNoThanks> continueButton;
    Engine::Ref<Elements::SimpleRewardedButtonHandler> boosterButton;

    const Game::Boosters::BoosterDescription* _booster = nullptr;
    Engine::Tween _continueButtonSequence;
    Engine::Ref<Elements::BoosterTemplates::IBoosterTemplate> _boosterTemplate;
    std::string _placement;
    bool _videoWired = false;
    bool _continueWired = false;
    bool _decided = false;
};

} // namespace UI
