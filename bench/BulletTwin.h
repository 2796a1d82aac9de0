/*
 * Turns engine vectors, rotations, transforms, colliders and joints into their Bullet
 * counterparts, so that a benchmark can rebuild a scene in a plain Bullet world. The small
 * conversions feed the joint builder, which needs the twin bodies to exist already and its three
 * body lists to run in the same order. The constraints refer to those bodies and are owned by the
 * caller's vector.
 */
#pragma once

// Helpers for benchmarks that set an engine scene beside the same shapes in Bullet called directly.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/CharacterJoint.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/HingeJoint.h"
#include "Engine/Physics/Rigidbody.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace Bench
{

inline btVector3 Bt(Engine::Vector3 v)
{
    return {v.x, v.y, v.z};
}

inline btQuaternion Bt(Engine::Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}

// Scale is left out, since a btTransform built this way is rigid; the shapes carry it instead.
inline btTransform Pose(const Engine::Transform& t)
{
    return btTransform(Bt(t.Rotation()), Bt(t.Position()));
}

/// The Bullet shape the engine builds for `collider`, at its object's world scale.
inline std::unique_ptr<btCollisionShape> BulletShapeOf(const Engine::Collider& collider)
{
    using Engine::ColliderShape;
    const Engine::ColliderGeometry g = collider.Geometry().Scaled(collider.GetTransform().LossyScale());
    // Bullet boxes take half extents: a size of 1 becomes 0.5.
    if (g.shape == ColliderShape::Box)
        return std::make_unique<btBoxShape>(Bt(g.size * 0.5f));
    if (g.shape == ColliderShape::Sphere)
        return std::make_unique<btSphereShape>(g.radius);
    // Bullet measures a capsule between the centres of its caps, so both radii come off: height 2
    // with radius 0.5 gives 1. Any direction other than 0 or 2 ends up along Y.
    if (g.direction == 0)
        return std::make_unique<btCapsuleShapeX>(g.radius, g.height - 2 * g.radius);
    if (g.direction == 2)
        return std::make_unique<btCapsuleShapeZ>(g.radius, g.height - 2 * g.radius);
    return std::make_unique<btCapsuleShape>(g.radius, g.height - 2 * g.radius);
}

/// Joins the twins of a ragdoll's bodies as the engine joins them: every joint under `root` becomes a
/// cone-twist (character joint) or hinge constraint between the bodies made for its two ends.
/// `made[i]` twins `rigidbodies[i]`, whose shape sits at `coms[i]` in its frame.
inline void AddBulletJoints(btDynamicsWorld& world, const Engine::GameObject& root,
                            const std::vector<Engine::Rigidbody*>& rigidbodies, const std::vector<btRigidBody*>& made,
                            const std::vector<btTransform>& coms,
                            std::vector<std::unique_ptr<btTypedConstraint>>& constraints)
{
    using namespace Engine;
    // A body that is not listed yields the list's size, and the result is used as an index
    // unchecked, so both ends of every joint must be in `rigidbodies`.
    auto indexOf = [&](const Rigidbody* rb) {
        return static_cast<size_t>(std::find(rigidbodies.begin(), rigidbodies.end(), rb) - rigidbodies.begin());
    };
    std::vector<Joint*> joints;
    root.GetComponentsInChildren<Joint>(joints);
    for (Joint* joint : joints)
    {
        const size_t a = indexOf(joint->GetComponent<Rigidbody>());
        const size_t b = indexOf(joint->ConnectedBody());
        Vector3 x;
        Vector3 y;
        joint->FrameAxes(x, y);
        const Vector3 z = Vector3::Cross(x, y);
        // The matrix is filled row by row, which puts the joint's x, y and z axes in its columns.
        const btTransform frame(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z), Bt(joint->Anchor()));
        // The same joint frame seen from the connected body. It is taken from the current poses,
        // so call this while the ragdoll is in its rest pose.
        const btTransform rest = Pose(rigidbodies[b]->GetTransform()).inverse() * Pose(joint->GetTransform()) * frame;
        // Bullet body frames sit at the shape's centre: with a centre at height 0.5 and the anchor
        // at 0, the local origin is at -0.5.
        btTransform localA = coms[a].inverse() * frame;
        const btTransform localB = coms[b].inverse() * rest;
        std::unique_ptr<btTypedConstraint> constraint;
        if (const auto* cj = dynamic_cast<const CharacterJoint*>(joint))
        {
            // The cone-twist limit is symmetric, so an uneven range is centred by turning frame A:
            // -20 to 70 degrees gives a middle of 25 and a half range of 45.
            const float middle = (cj->LowTwistLimit() + cj->HighTwistLimit()) * 0.5f * Mathf::Deg2Rad;
            localA.setBasis(localA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -middle)));
            auto cone = std::make_unique<btConeTwistConstraint>(*made[a], *made[b], localA, localB);
            cone->setLimit(cj->Swing2Limit() * Mathf::Deg2Rad, cj->Swing1Limit() * Mathf::Deg2Rad,
                           (cj->HighTwistLimit() - cj->LowTwistLimit()) * 0.5f * Mathf::Deg2Rad);
            constraint = std::move(cone);
        }
        else
        {
            // Whatever is not a character joint is cast to a hinge unchecked; a third joint type
            // needs its own branch.
            const auto& hj = static_cast<const HingeJoint&>(*joint);
            auto hinge = std::make_unique<btHingeConstraint>(*made[a], *made[b], localA, localB, false);
            hinge->setLimit(hj.MinLimit() * Mathf::Deg2Rad, hj.MaxLimit() * Mathf::Deg2Rad);
            constraint = std::move(hinge);
        }
        // The flag turns off collisions between the two linked bodies. The world keeps only the
        // raw pointer, so the constraint must leave the world before the vector frees it.
        world.addConstraint(constraint.get(), true);
        constraints.push_back(std::move(constraint));
    }
}

} // namespace Bench
