#pragma once

#include "Engine/Physics/Joint.h"

namespace Engine
{

/// One rotational freedom about Axis(), optionally limited. The angle is the rotation of this
/// body relative to the connected one about the axis, from the rest pose, in degrees (positive
/// turns as Quaternion::AngleAxis does).
class HingeJoint final : public Joint
{
    SPIRE_COMPONENT_BODY(HingeJoint)

  public:
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool useLimits);
    float MinLimit() const { return _minLimit; }
    float MaxLimit() const { return _maxLimit; }
    void SetLimits(float minDegrees, float maxDegrees);
    /// Current angle in degrees; 0 while the joint is not formed.
    float Angle() const;

    JointKind Kind() const override { return JointKind::Hinge; }
    void FrameAxes(Vector3& x, Vector3& y) const override;

  private:
    bool _useLimits = false;
    float _minLimit = 0.0f;
    float _maxLimit = 0.0f;
};

} // namespace Engine
