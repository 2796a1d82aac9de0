#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"
#include "UI/Elements/BoosterTemplates/IBoosterTemplate.h"

namespace Engine
{
class Text;
class Transform;
} // namespace Engine

namespace UI::Elements::BoosterTemplates
{

/// The shield offer: the shield spinning and how many shields the video fills up; watching fills
/// the stock to the most allowed.
class ShieldBoosterTemplate final : public Engine::Component, public IBoosterTemplate
{
    SPIRE_COMPONENT_BODY(ShieldBoosterTemplate)

  public:
    /// Shields the video adds: up to the most allowed, never fewer than none.
    static int ShieldsOffered(int owned, int maxCount);

    void OnVideoSuccess() override;
    void OnCanceled() override;

    void Start() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<Engine::Transform> _shieldSlot;
    float _rotationDurationInSeconds = 4.0f;
    Engine::Ref<Engine::Text> _counterLabel;
    Engine::Tween _spin;
};

} // namespace UI::Elements::BoosterTemplates
