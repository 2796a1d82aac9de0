/*
 * Joint setters store the new value, then report to PhysicsWorld what it affects. Collision and
 * limit changes go through its LimitsChanged, which leaves the rest pose alone; a new connected
 * body, anchor or axis goes through Reconfigure, which discards it. These reports need a non-null
 * _state; without one, only the fields change.
 */
#include "Engine/Physics/Joint.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"

#include <cmath>

namespace Engine
{

SPIRE_COMPONENT(Joint, _connectedBody, _anchor, _axis, _enableCollision)

void OrthonormalFrame(Vector3 primary, Vector3 secondary, Vector3& x, Vector3& y)
{
    x = primary.Normalized();
    if (x.SqrMagnitude() == 0.0f)
        x = Vector3::Right();
    y = secondary - x * Vector3::Dot(secondary, x);
    // Parallel inputs cancel out here: with primary (0,2,0) and secondary (0,1,0), x is (0,1,0)
    // and y is zero, so helper (1,0,0) becomes y.
    if (y.SqrMagnitude() < 1e-8f)
    {
        // Parallel (or zero) secondary: take the world axis least aligned with x.
        Vector3 helper = std::abs(x.x) < 0.9f ? Vector3::Right() : Vector3::Up();
        y = helper - x * Vector3::Dot(helper, x);
    }
    y = y.Normalized();
}

Joint::~Joint()
{
    if (_state)
        PhysicsWorld::Remove(*this);
}

void Joint::SetConnectedBody(Rigidbody* body)
{
    // Reassigning the same body must not discard the rest pose.
    if (_connectedBody.Get() == body)
        return;
    _connectedBody = Ref<Rigidbody>(body);
    Reconfigure();
}

void Joint::SetAnchor(Vector3 anchor)
{
    _anchor = anchor;
    Reconfigure();
}

void Joint::SetAxis(Vector3 axis)
{
    _axis = axis;
    Reconfigure();
}

void Joint::SetEnableCollision(bool enable)
{
    if (_enableCollision == enable)
        return;
    _enableCollision = enable;
    if (_state)
        PhysicsWorld::LimitsChanged(*this);
}

bool Joint::IsFormed() const
{
    return _state && PhysicsWorld::IsFormed(*this);
}

void Joint::LimitsChanged()
{
    if (_state)
        PhysicsWorld::LimitsChanged(*this);
}

void Joint::Reconfigure()
{
    _restKnown = false;
    _connectedAnchor = {};
    _connectedRotation = {};
    if (_state)
        PhysicsWorld::Reformed(*this);
}

void Joint::OnEnable()
{
    PhysicsWorld::Add(*this);
}

void Joint::OnDisable()
{
    PhysicsWorld::Remove(*this);
}

} // namespace Engine
