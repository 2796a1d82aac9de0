#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Game/IActivatedElement.h"

namespace Game
{

/// A glass pane of a chunk.
class ActivatedGlass : public Engine::Component, public IActivatedElement
{
    SPIRE_COMPONENT_BODY(ActivatedGlass)

  public:
    void Init() override {}
    void Enable() override {}
    bool Disable() override { return false; }
    void UpdateDisable(float) override {}
};

} // namespace Game
