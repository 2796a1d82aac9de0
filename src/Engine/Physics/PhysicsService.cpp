#include "Engine/Physics/PhysicsService.h"

#include "Engine/Physics/PhysicsWorld.h"

#include <memory>

namespace Engine
{

// The world needs no window or device, so it runs headless too.
SPIRE_ENGINE_SERVICE(PhysicsService, [](const ApplicationOptions&) -> std::unique_ptr<EngineService> {
    return std::make_unique<PhysicsService>();
});

PhysicsService::PhysicsService()
{
    PhysicsWorld::Reset();
}

void PhysicsService::FixedStep(float dt)
{
    PhysicsWorld::Step(dt);
}

} // namespace Engine
