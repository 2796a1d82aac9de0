/*
 * Keeps a coin label in step with the stored amount. A money change enlarges the label and runs a
 * number tween from the old amount to the new one; when the tween completes, the label takes the
 * stored amount and shrinks back. Init must run first, since it records the rest scale and
 * registers the listener. All text goes through ShowAmount, which skips amounts already shown.
 */
#include "UI/Elements/IngameCoinsHeader.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Text.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Var.h"

#include <charconv>
#include <cmath>

namespace UI::Elements
{

SPIRE_COMPONENT(IngameCoinsHeader, coinsCountText)

void IngameCoinsHeader::Init()
{
    // This scale is the one pops are measured from and returned to.
    if (Engine::Text* label = coinsCountText.Get())
        _initialScale = label->GetTransform().LocalScale();
    ShowAmount(Var::Coins());
    if (!_listening)
    {
        Generic::GlobalEventDispatcher::Instance().AddListener(this, &IngameCoinsHeader::OnMoneyChanged);
        _listening = true;
    }
}

void IngameCoinsHeader::OnDestroy()
{
    // The count's callbacks hold a plain this pointer, so the tween must not outlive the
    // component.
    _moneyAddTween.Kill();
    _scaleTween.Kill();
    if (_listening)
        Generic::GlobalEventDispatcher::Instance().RemoveListener(this, &IngameCoinsHeader::OnMoneyChanged);
    _listening = false;
}

void IngameCoinsHeader::ShowAmount(int amount)
{
    // The shown value starts at -1, so a first amount of 0 is still written.
    if (amount == _shown)
        return;
    _shown = amount;
    Engine::Text* label = coinsCountText.Get();
    if (!label)
        return;
    // Formatted into a fixed buffer: the count runs every frame and must not allocate.
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), amount);
    label->text.assign(buffer, ec == std::errc() ? end : buffer);
}

// Expects the stored amount to include the change already, and subtracts the delta to find the
// start: 150 stored with a delta of 50 counts from 100 to 150, and 70 stored with -30 counts from
// 100 down to 70. A change during a count stops it and starts again from the amount before the
// latest change.
void IngameCoinsHeader::OnMoneyChanged(const Generic::MoneyAmountChangedEvent& e)
{
    Engine::Text* label = coinsCountText.Get();
    const int current = Var::Coins();
    _moneyAddTween.Kill();
    _scaleTween.Kill();
    // With no visible label there is nothing to animate, so the amount is set at once.
    if (!label || !IsActiveAndEnabled())
    {
        ShowAmount(current);
        return;
    }
    Engine::Transform& transform = label->GetTransform();
    // Real time: the counter keeps its pace through slow motion.
    _scaleTween = Engine::Tweens::Scale(transform, _initialScale * PopScale, PopSeconds).SetIgnoreTimeScale();
    const float from = static_cast<float>(current - e.Delta);
    ShowAmount(current - e.Delta);
    _moneyAddTween = Engine::Tweens::Float(from, static_cast<float>(current), CountSeconds,
                                           [this](float value) { OnCountValue(value); })
                         .SetTarget(this)
                         .SetIgnoreTimeScale()
                         .OnComplete([this] { OnCountFinished(); });
}

void IngameCoinsHeader::OnCountValue(float value)
{
    // Rounds up: 100.2 shows 101 when counting up, and 70.3 shows 71 when counting down, so 70
    // appears only at the end.
    ShowAmount(static_cast<int>(std::ceil(value)));
}

void IngameCoinsHeader::OnCountFinished()
{
    // The stored amount wins over whatever the count reached.
    ShowAmount(Var::Coins());
    if (Engine::Text* label = coinsCountText.Get())
    {
        _scaleTween.Kill();
        _scaleTween = Engine::Tweens::Scale(label->GetTransform(), _initialScale, PopSeconds).SetIgnoreTimeScale();
    }
}

} // namespace UI::Elements
