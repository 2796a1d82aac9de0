#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine
{

class Collider;
class Rigidbody;
class Transform;

/// One ray cast result. The pointers are valid until the end of the frame at most; do not keep them.
struct RaycastHit
{
    /// World position where the ray meets the collider's surface.
    Vector3 point{};
    /// Unit surface normal at the hit, facing the ray's origin side.
    Vector3 normal{};
    /// From the ray's origin to `point`, in world units.
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The rigid body the collider moves with, or null.
    Rigidbody* rigidbody = nullptr;
    /// The rigid body's transform when there is one, otherwise the collider's.
    Transform* transform = nullptr;
};

} // namespace Engine
