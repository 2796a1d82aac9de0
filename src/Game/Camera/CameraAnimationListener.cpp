/*
 * Turns the integer of an "OnAnimation" animation event into an Event and dispatches it on the
 * global bus, without checking it against EventType.
 */
#include "Game/Camera/CameraAnimationListener.h"

#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Generic/GlobalEventDispatcher.h"

namespace Game::Camera
{

SPIRE_COMPONENT(CameraAnimationListener)
SPIRE_ANIMATION_EVENT(CameraAnimationListener, OnAnimation)

void CameraAnimationListener::OnAnimation(const Engine::AnimationEvent& event)
{
    Generic::GlobalEventDispatcher::Instance().Dispatch(Event(event.intParameter));
}

} // namespace Game::Camera
