/*
 * Holds a ragdoll joint's swing axis and limits. A new swing axis goes through Reconfigure, since
 * FrameAxes builds the joint frame from it; new limits leave the frame alone and go through
 * LimitsChanged.
 */
#include "Engine/Physics/CharacterJoint.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(CharacterJoint, Joint, _swingAxis, _lowTwistLimit, _highTwistLimit, _swing1Limit, _swing2Limit)

void CharacterJoint::SetSwingAxis(Vector3 axis)
{
    _swingAxis = axis;
    Reconfigure();
}

void CharacterJoint::SetTwistLimits(float low, float high)
{
    _lowTwistLimit = low;
    _highTwistLimit = high;
    LimitsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2)
{
    _swing1Limit = swing1;
    _swing2Limit = swing2;
    LimitsChanged();
}

void CharacterJoint::FrameAxes(Vector3& x, Vector3& y) const
{
    OrthonormalFrame(Axis(), _swingAxis, x, y);
}

} // namespace Engine
