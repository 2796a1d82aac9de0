#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Generic/GameEvent.h"

namespace Engine
{
struct AnimationEvent;
}

namespace Game::Camera
{

/// Relays the camera animation's events onto the event bus; the shield appears on ShowShield.
class CameraAnimationListener final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(CameraAnimationListener)

  public:
    enum class EventType
    {
        ShowShield = 0,
    };

    /// Sent on the bus for each camera animation event.
    class Event final : public Generic::GameEvent
    {
      public:
        explicit Event(int type) : Type(type) {}
        /// The animation event's integer parameter (ShowShield is 0; other values pass through).
        int Type = 0;
    };

    /// The animation event "OnAnimation" with the event id as its integer parameter.
    void OnAnimation(const Engine::AnimationEvent& event);
    bool WantsUpdates() const override { return false; }
};

} // namespace Game::Camera
