#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"

namespace Engine
{

class RectTransform;

/// Fades and switches off input for a UI object and everything below it.
class CanvasGroup final : public Component
{
    SPIRE_COMPONENT_BODY(CanvasGroup)

  public:
    /// Multiplies the alpha of every graphic below (this object included).
    float alpha = 1.0f;
    /// False makes the buttons below refuse presses.
    bool interactable = true;
    /// False lets the pointer pass through everything below.
    bool blocksRaycasts = true;

    /// The alpha channel of an Animator; multiplies `alpha`.
    void SetAnimatedAlpha(float value) { _animatedAlpha = value; }
    float AnimatedAlpha() const { return _animatedAlpha; }
    float EffectiveAlpha() const { return alpha * _animatedAlpha; }

    bool WantsUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

  private:
    float _animatedAlpha = 1.0f;
};

} // namespace Engine
