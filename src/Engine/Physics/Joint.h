#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{

class Rigidbody;
namespace PhysicsDetail
{
struct JointState;
class BulletWorld;
} // namespace PhysicsDetail

enum class JointKind
{
    Character = 0,
    Hinge = 1,
};

/// Base of the joints: ties the Rigidbody on this object to a connected body (or to a fixed point
/// in the world) at an anchor. The joint forms once both bodies are in the world; the relative
/// pose at that moment is its rest pose, which the limits are measured from and which it keeps
/// while the bodies come and go.
class Joint : public Component
{
    SPIRE_COMPONENT_BODY(Joint)

  public:
    ~Joint() override;

    /// Null ties the body to the world.
    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// Point the bodies turn about, in this object's local space (before scale).
    Vector3 Anchor() const { return _anchor; }
    void SetAnchor(Vector3 anchor);
    /// Local direction: the twist axis of a character joint, the hinge line of a hinge joint.
    Vector3 Axis() const { return _axis; }
    void SetAxis(Vector3 axis);
    /// Whether the two tied bodies collide with each other (false by default).
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    /// The anchor in the connected body's frame (position and rotation, no scale), or in the world
    /// without a connected body. Fixed when the joint first forms; zero before.
    Vector3 ConnectedAnchor() const { return _connectedAnchor; }
    /// Whether the joint currently ties bodies in the world.
    bool IsFormed() const;

    virtual JointKind Kind() const = 0;
    /// Orthonormal local directions of the joint frame's X and Y axes (Z = X x Y).
    virtual void FrameAxes(Vector3& x, Vector3& y) const = 0;

    bool WantsUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

  protected:
    Joint() = default;
    /// Subclasses call this after changing a limit.
    void LimitsChanged();
    /// Forgets the rest pose: the joint forms anew from the current poses.
    void Reconfigure();

  private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::BulletWorld;

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor{};
    Vector3 _axis{1.0f, 0.0f, 0.0f};
    bool _enableCollision = false;
    // The rest pose, relative to the connected body's frame (or the world).
    bool _restKnown = false;
    Vector3 _connectedAnchor{};
    Quaternion _connectedRotation{};
    PhysicsDetail::JointState* _state = nullptr;
};

/// Completes two directions to an orthonormal frame: x along `primary`, y from `secondary` made
/// perpendicular (any perpendicular when they are parallel).
void OrthonormalFrame(Vector3 primary, Vector3 secondary, Vector3& x, Vector3& y);

} // namespace Engine
