#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Geometry.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{

class Rigidbody;
namespace PhysicsDetail
{
struct ColliderState;
class BulletWorld;
} // namespace PhysicsDetail

enum class ColliderShape
{
    Box = 0,
    Sphere = 1,
    Capsule = 2,
};

/// A collider's shape in its object's local space, before the transform's scale.
struct ColliderGeometry
{
    ColliderShape shape = ColliderShape::Box;
    Vector3 center{};
    /// Box: full edge lengths.
    Vector3 size = Vector3::One();
    /// Sphere and capsule.
    float radius = 0.5f;
    /// Capsule: end to end, caps included.
    float height = 2.0f;
    /// Capsule axis: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;

    /// The shape under a world scale: sizes become world sizes (a sphere takes the largest axis,
    /// a capsule's radius the larger of its two cross axes), the centre a scaled local offset.
    ColliderGeometry Scaled(Vector3 scale) const;
};

/// Base of the collider components. A collider moves with the nearest enabled Rigidbody on its
/// object or above (its attached rigid body); without one it is static and follows its transform.
/// It is in the simulation while it is enabled on an active object, on its object's layer.
class Collider : public Component
{
    SPIRE_COMPONENT_BODY(Collider)

  public:
    ~Collider() override;

    /// Triggers are found by queries (per their trigger rule) but never push or touch anything.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// Local offset of the shape from the transform, before scale.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);

    /// World-space box around the collider at its transform's current pose (also while disabled).
    Engine::Bounds Bounds() const;
    /// The rigid body this collider moves with, or null while it is static or disabled.
    Rigidbody* AttachedRigidbody() const;

    virtual ColliderGeometry Geometry() const = 0;

    bool WantsUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider() = default;
    /// Subclasses call this after changing a dimension.
    void GeometryChanged();

  private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::BulletWorld;

    bool _isTrigger = false;
    Vector3 _center{};
    PhysicsDetail::ColliderState* _state = nullptr;
};

} // namespace Engine
