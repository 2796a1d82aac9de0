#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"

#include <functional>
#include <optional>

namespace Engine
{
class Animator;
class GameObject;
class Text;
} // namespace Engine

namespace UI::Elements
{

class SimpleRewardedButtonHandler;

/// The win screen's coin plate: the coins the level earned, or the offer to triple them with a
/// rewarded video. The base amount is already credited; the video adds twice as much again.
class MoneyPlate final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(MoneyPlate)

  public:
    static constexpr const char* IdleState = "PopUpIdle";

    /// Raised after the tripled coins were credited (the shop's buy buttons refresh on it).
    static inline Engine::Event<> OnMoneyAdded;

    /// The price of a shop weapon, or nothing when the price list does not know it. The shop
    /// installs it; without one the x3 offer only pumps for players who own several weapons.
    using PriceLookup = std::function<std::optional<int>(int weaponId)>;
    static void SetPriceLookup(PriceLookup lookup);

    /// Whether the x3 button should pump: always once the player owns more than one weapon;
    /// with the starting weapon only, while the first shop weapon is out of reach (attention is
    /// left to the shop otherwise). No first slot or no known price: no pump.
    static bool ShouldPumpX3(int ownedWeapons, int balance, std::optional<int> firstSlotPrice);

    void Init(bool isX3, int earnedMoney);
    int EarnedMoney() const { return _earnedMoney; }
    bool IsTripled() const { return _tripled; }
    SimpleRewardedButtonHandler* TripleButton() const { return _tripleButton.Get(); }

    void Update() override;
    bool WantsUpdates() const override { return true; }
    void OnDestroy() override;

  private:
    void OnVideoWatched(bool success);
    static bool CurrentPumpRule();

    Engine::Ref<Engine::GameObject> _defaultPlate;
    Engine::Ref<Engine::GameObject> _triplePlate;
    Engine::Ref<Engine::Text> _defaultTextField;
    Engine::Ref<Engine::Text> _tripleTextField;
    Engine::Ref<SimpleRewardedButtonHandler> _tripleButton;
    Engine::Ref<Engine::Animator> _plateAnimator;

    int _earnedMoney = 0;
    bool _listening = false;
    bool _waitingForIdle = false;
    bool _tripled = false;
};

} // namespace UI::Elements
