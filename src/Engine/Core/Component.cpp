/*
 * Forwards object queries to the owning GameObject, routine calls to Routines with this component
 * as owner, and changes of the enabled flag to ComponentLists, which runs the hooks.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/ComponentLists.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Transform.h"

namespace Engine
{

Component::Component() = default;

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return _gameObject->GetTransform();
}

const std::string& Component::Tag() const
{
    return _gameObject->Tag();
}

bool Component::CompareTag(std::string_view tag) const
{
    return _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    // Stored before the calls below, because Activate stops short of OnEnable while the flag is
    // false.
    _enabled = enabled;
    // Without an active object only the flag changes; a later Activate reads it.
    if (!_gameObject || !_gameObject->ActiveInHierarchy())
        return;
    if (enabled)
        ComponentLists::Activate(*this);
    else
        ComponentLists::Deactivate(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    return Routines::Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle)
{
    Routines::Stop(handle);
}

void Component::StopAllRoutines()
{
    Routines::StopAll(this);
}

} // namespace Engine
