#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"
#include "UI/BaseScreen.h"
#include "UI/Screens/IWinScreen.h"

#include <functional>
#include <string_view>

namespace Engine
{
class Animator;
class Button;
class GameObject;
class Text;
} // namespace Engine

namespace UI
{

namespace Elements
{
class IngameCoinsHeader;
class MoneyPlate;
class Progress;
} // namespace Elements

/// The level-complete screen: the level's coins, the outfit bar when an outfit part is left to
/// win, then the coin plate with at most one follow-up (the x3 offer, the chest row or the weapon
/// shop, as the remote win-screen sequence says for the level). It closes by its continue button
/// or when the follow-up element finishes.
class WinScreen final : public BaseScreen, public IWinScreen
{
    SPIRE_COMPONENT_BODY(WinScreen)

  public:
    static constexpr const char* ContinueButtonText = "CONTINUE";
    static constexpr const char* NormalTrigger = "Normal";
    static constexpr const char* InTrigger = "on_in";
    /// Seconds after opening before the level's coins are credited.
    static constexpr float CreditDelay = 0.5f;

    enum class ScreenType
    {
        None = 0,
        GunShop = 1,
        MoneyX3 = 2,
        Chests = 3,
    };

    /// How the screen starts a follow-up element it knows only through these hooks: the element
    /// component on an object, its Init() and its Finished notification. The chest row and the
    /// weapon shop register themselves; an element with no hooks, or an object without the
    /// component, leaves the continue button only.
    struct ElementHooks
    {
        std::function<Engine::Component*(const Engine::GameObject&)> find;
        std::function<void(Engine::Component&)> init;
        std::function<Engine::Event<>&(Engine::Component&)> finished;
    };
    static void RegisterElement(ScreenType type, ElementHooks hooks);
    static void RemoveElement(ScreenType type);
    /// The game's own chest row and weapon shop (done at start-up; tests that swap in their own
    /// elements put these back with it).
    static void RegisterShippedElements();
    /// Hooks for a component T with `void Init()` and `Engine::Event<> Finished`.
    template <class T> static void RegisterElement(ScreenType type)
    {
        RegisterElement(
            type, ElementHooks{[](const Engine::GameObject& go) -> Engine::Component* { return go.GetComponent<T>(); },
                               [](Engine::Component& c) { static_cast<T&>(c).Init(); },
                               [](Engine::Component& c) -> Engine::Event<>& { return static_cast<T&>(c).Finished; }});
    }

    /// The follow-up for the level just won (`level` = L): the sequence element at
    /// (L - start) cycled over its length; "x3", "chests", "gunshop", an empty element means the
    /// shop; each type only from its start level.
    struct SequenceRules
    {
        int sequenceStart = 0;
        int gunShopStartLevel = 0;
        int moneyX3StartLevel = 0;
        int chestsStartLevel = 0;
    };
    static ScreenType ScreenTypeFor(std::string_view sequence, int level, const SequenceRules& rules);
    /// The follow-up by the remote values and the persisted current level.
    static ScreenType GetCurrentScreenType();
    static int MoneyFor(int enemies, int hostages);

    void Init(int level, int enemies, int hostages) override;
    void Show() override;
    void Close() override;
    bool ShouldHideOrbikBanner() const override { return true; }
    UIScreens GetScreenType() const override { return UIScreens::LevelCompleteScreen; }

    // What is on screen, for the level flow and tests.
    int MoneyToAdd() const { return _moneyToAdd; }
    bool IsProgressShown() const { return _progressShown; }
    /// The follow-up chosen once the bar is done; None until then and for the continue button.
    ScreenType FollowUp() const { return _followUp; }
    bool IsContinueShown() const;
    bool IsElementRunning(ScreenType type) const;
    Elements::Progress* ProgressElement() const { return _progress.Get(); }
    Elements::MoneyPlate* Plate() const { return _moneyPlate.Get(); }
    Engine::Button* ContinueButton() const { return _continueButton.Get(); }

    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    void CreditMoney();
    void ShowProgress();
    void OnProgressFinished();
    void ShowPlateAndFollowUp();
    bool StartElement(ScreenType type);
    void OnElementFinished();
    void ShowContinueButton();
    void OnContinueClicked();
    void Unsubscribe();
    Engine::GameObject* ElementObject(ScreenType type) const;

    Engine::Ref<Elements::Progress> _progress;
    Engine::Ref<Engine::GameObject> _chestOffer;
    Engine::Ref<Engine::GameObject> _weaponShop;
    Engine::Ref<Elements::MoneyPlate> _moneyPlate;
    Engine::Ref<Engine::Button> _continueButton;
    Engine::Ref<Engine::Text> _continueButtonTextField;
    Engine::Ref<Engine::Animator> _continueButtonAnimator;
    Engine::Ref<Elements::IngameCoinsHeader> _moneyHeader;
    Engine::Ref<Engine::Text> _levelLabel;
    float _delayBetweenElements = 0.3f;
    int _moneyToAdd = 0;

    Engine::Tween _creditTween;
    Engine::Tween _stepTween;
    Engine::Ref<Engine::Component> _element;
    ScreenType _elementType = ScreenType::None;
    ScreenType _followUp = ScreenType::None;
    bool _progressShown = false;
    bool _progressWired = false;
    bool _continueWired = false;
    bool _credited = false;
};

} // namespace UI
