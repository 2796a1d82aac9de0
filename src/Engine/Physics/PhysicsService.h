#pragma once

#include "Engine/Core/Application.h"

namespace Engine
{

/// Joins the physics world to the frame loop: one world step per fixed step, contact callbacks
/// after it. Each application starts from a fresh world with the start-up settings.
class PhysicsService final : public EngineService
{
  public:
    PhysicsService();
    void FixedStep(float dt) override;
    int Order() const override { return ServiceOrder::Physics; }
};

} // namespace Engine
