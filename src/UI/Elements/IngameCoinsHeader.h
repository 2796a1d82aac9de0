#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Tween.h"

namespace Engine
{
class Text;
}

namespace Generic
{
class MoneyAmountChangedEvent;
}

namespace UI::Elements
{

/// The HUD's coin counter: shows the stored coin amount and, when it changes, pops the label and
/// counts it up (or down) to the new amount.
class IngameCoinsHeader final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(IngameCoinsHeader)

  public:
    static constexpr float CountSeconds = 1.2f;
    static constexpr float PopSeconds = 0.15f;
    static constexpr float PopScale = 1.2f;

    /// Shows the current amount and starts listening for changes (once).
    void Init();
    /// The number on the label.
    int ShownAmount() const { return _shown; }
    bool IsCounting() const { return _moneyAddTween.IsActive(); }

    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    void OnMoneyChanged(const Generic::MoneyAmountChangedEvent& e);
    void ShowAmount(int amount);
    void OnCountValue(float value);
    void OnCountFinished();

    Engine::Ref<Engine::Text> coinsCountText;
    Engine::Tween _moneyAddTween;
    Engine::Tween _scaleTween;
    Engine::Vector3 _initialScale = Engine::Vector3::One();
    int _shown = -1;
    bool _listening = false;
};

} // namespace UI::Elements
