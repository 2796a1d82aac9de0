#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"

namespace Demos
{

/// Opens the gameplay scene in the bomb mode (GameLogic::OnlyBombs): the levels are fought with
/// lobbed bombs instead of the gun. The mode stays for the rest of the run.
class BombsDemoController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(BombsDemoController)

  public:
    void Awake() override;
    bool WantsUpdates() const override { return false; }
};

} // namespace Demos
