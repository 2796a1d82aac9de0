#include "Engine/Physics/HingeJoint.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(HingeJoint, Joint, _useLimits, _minLimit, _maxLimit)

void HingeJoint::SetUseLimits(bool useLimits)
{
    _useLimits = useLimits;
    LimitsChanged();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees)
{
    _minLimit = minDegrees;
    _maxLimit = maxDegrees;
    LimitsChanged();
}

float HingeJoint::Angle() const
{
    return IsFormed() ? PhysicsWorld::HingeAngle(*this) : 0.0f;
}

void HingeJoint::FrameAxes(Vector3& x, Vector3& y) const
{
    // The simulation turns hinges about the frame's Z axis: pick X and Y so that X x Y = Axis().
    Vector3 axis;
    Vector3 perpendicular;
    OrthonormalFrame(Axis(), Vector3::Up(), axis, perpendicular);
    x = perpendicular;
    y = Vector3::Cross(axis, perpendicular);
}

} // namespace Engine
