/*
 * Offers to fill the player's shields up to the remotely configured maximum. Start shows how many
 * shields that would add and spins the slot; OnVideoSuccess raises the stored count and then
 * dispatches an event, while OnCanceled only logs.
 */
#include "UI/Elements/BoosterTemplates/ShieldBoosterTemplate.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Text.h"
#include "Game/Boosters/BoosterDescription.h"
#include "Generic/GlobalEventDispatcher.h"
#include "RemoteConfigWrapper.h"
#include "Var.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI::Elements::BoosterTemplates
{

SPIRE_COMPONENT(ShieldBoosterTemplate, _shieldSlot, _rotationDurationInSeconds, _counterLabel)

int ShieldBoosterTemplate::ShieldsOffered(int owned, int maxCount)
{
    // With 1 owned and a maximum of 3 the offer is 2; with 5 owned it is 0, not -2.
    return std::max(0, maxCount - owned);
}

void ShieldBoosterTemplate::Start()
{
    if (Engine::Text* label = _counterLabel.Get())
        label->SetText(fmt::format(
            "x{}", ShieldsOffered(Var::ShieldBoosterCount(), RemoteConfigWrapper::ShieldBoosterMaxCount())));
    if (Engine::Transform* slot = _shieldSlot.Get(); slot && _rotationDurationInSeconds > 0.0f)
        _spin = Engine::Tweens::LocalRotate(*slot, {0.0f, 90.0f, 0.0f}, _rotationDurationInSeconds,
                                            Engine::RotateMode::LocalAxisAdd)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Incremental)
                    .SetIgnoreTimeScale(true);
}

void ShieldBoosterTemplate::OnVideoSuccess()
{
    Analytics::LogAnalytics::ItemObtained("shield", "shield", 1, Var::ShieldBoosterCount());
    const int maxCount = RemoteConfigWrapper::ShieldBoosterMaxCount();
    // The count is set to the maximum, not added to, and never lowered: a player already above it
    // keeps the surplus.
    if (Var::ShieldBoosterCount() < maxCount)
        Var::SetShieldBoosterCount(maxCount);
    // Dispatched after the write, so a listener that reads the count finds the new value.
    Generic::GlobalEventDispatcher::Instance().Dispatch(Game::Boosters::ShouldUpdateShieldsLabelEvent{});
}

void ShieldBoosterTemplate::OnCanceled()
{
    Analytics::LogAnalytics::ItemSkipped("shield", "shield", 1, Var::ShieldBoosterCount());
}

void ShieldBoosterTemplate::OnDestroy()
{
    _spin.Kill();
}

} // namespace UI::Elements::BoosterTemplates
