#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

#include <string_view>
#include <vector>

namespace Engine
{

enum class Space
{
    World = 0,
    Self = 1,
};

/// Position, rotation and scale of a GameObject relative to its parent. World values are derived
/// on demand from a cached local-to-world matrix that is rebuilt only after a change.
class Transform final : public Component
{
  public:
    Transform() = default;
    ~Transform() override;

    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);

    Quaternion Rotation() const;
    void SetRotation(Quaternion worldRotation);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    /// Degrees, each in [0, 360).
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    /// World scale, approximate under rotated non-uniform parents.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

    /// Rotates by Euler degrees (Z, X, Y) about local axes (Self) or world axes (World).
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    /// Turns +Z toward the point, keeping +Y as close to worldUp as possible.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up());

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    /// Rotation only.
    Vector3 TransformDirection(Vector3 localDirection) const;
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    /// Rotation and scale.
    Vector3 TransformVector(Vector3 localVector) const;
    Vector3 InverseTransformVector(Vector3 worldVector) const;
    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    Transform* Parent() const { return _parent; }
    /// Re-parents; with worldPositionStays the world pose is kept. Null makes it a root. A parent
    /// in another scene moves this subtree into that scene. Parenting under a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return _children; }
    /// Descendant by relative path ("Body/Hand"), or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Set whenever this transform or an ancestor changes; cleared by whoever consumes it.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }

    bool WantsUpdates() const override { return false; }

  private:
    void Invalidate();
    void UpdateWorld() const;

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4x4 _localToWorld{};
    mutable Quaternion _worldRotation{};
    mutable bool _worldDirty = true;
    bool _hasChanged = true;
};

} // namespace Engine
