#pragma once

#include "Engine/Physics/Joint.h"

namespace Engine
{

/// A ball joint with limits, for ragdoll limbs: twist about Axis() between the low and high twist
/// limits, swing about SwingAxis() up to swing1, and about the third axis up to swing2. Degrees.
class CharacterJoint final : public Joint
{
    SPIRE_COMPONENT_BODY(CharacterJoint)

  public:
    Vector3 SwingAxis() const { return _swingAxis; }
    void SetSwingAxis(Vector3 axis);
    float LowTwistLimit() const { return _lowTwistLimit; }
    float HighTwistLimit() const { return _highTwistLimit; }
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return _swing1Limit; }
    float Swing2Limit() const { return _swing2Limit; }
    void SetSwingLimits(float swing1, float swing2);

    JointKind Kind() const override { return JointKind::Character; }
    void FrameAxes(Vector3& x, Vector3& y) const override;

  private:
    Vector3 _swingAxis{0.0f, 1.0f, 0.0f};
    float _lowTwistLimit = -20.0f;
    float _highTwistLimit = 70.0f;
    float _swing1Limit = 40.0f;
    float _swing2Limit = 40.0f;
};

} // namespace Engine
