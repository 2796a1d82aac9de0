#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{

/// Turns its object about a local axis at a steady rate (demo scenes: rotors, turntables).
class Rotator final : public Component
{
    SPIRE_COMPONENT_BODY(Rotator)

  public:
    void Update() override;

  private:
    Vector3 _axis{0.0f, 1.0f, 0.0f};
    /// Degrees per second of game time.
    float _degreesPerSecond = 90.0f;
};

} // namespace Engine
