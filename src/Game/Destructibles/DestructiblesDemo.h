#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Vector3.h"

namespace Game
{

/// Test-scene driver for the breakables under this object: switches them on at start, shoots
/// each one at `_shootAt` seconds and sets off a blast at `_blastAt` (negative: never), the way
/// bullets and explosions reach them in a level.
class DestructiblesDemo final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(DestructiblesDemo)

  public:
    void Start() override;
    void Update() override;

  private:
    void ShootAll();
    void Blast();

    float _shootAt = 0.5f;
    /// Shots come from here toward each target's centre.
    Engine::Vector3 _shooterPosition{0.0f, 2.5f, 10.0f};
    float _impulse = 20.0f;
    float _blastAt = -1.0f;
    Engine::Vector3 _blastPosition{};
    float _blastRadius = 4.5f;
    float _blastForce = 900.0f;

    float _time = 0.0f;
    bool _shot = false;
    bool _blasted = false;
};

} // namespace Game
