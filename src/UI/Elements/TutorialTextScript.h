#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"

namespace UI::Elements
{

/// Bobs a tutorial caption: up to a local height of 145 and down to 95% size and back, forever.
class TutorialTextScript final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(TutorialTextScript)

  public:
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }
};

/// Breathes a "tap" prompt: down to 90% size and back, forever.
class TapToStartScript final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(TapToStartScript)

  public:
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }
};

} // namespace UI::Elements
