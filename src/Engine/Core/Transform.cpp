/*
 * Stores each transform's local pose and derives its world matrix and rotation on demand. Setters
 * change local values and call Invalidate, which marks the transform and its descendants dirty;
 * the next world read goes through UpdateWorld, which recomputes only what is dirty. World-space
 * setters first convert through the parent and then use the local ones. SetParent also keeps scene
 * ownership and active state in step with the hierarchy.
 */
#include "Engine/Core/Transform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"

#include <algorithm>

namespace Engine
{

// Unlinks nothing: SceneManager::DestroyImmediate has removed the children and detached the
// transform from its parent before the object is freed.
Transform::~Transform() = default;

void Transform::Invalidate()
{
    _hasChanged = true;
    if (_worldDirty)
    {
        // Descendants of a dirty transform are dirty already; only their change flag may lag.
        for (Transform* child : _children)
            if (!child->_hasChanged)
                child->Invalidate();
        return;
    }
    _worldDirty = true;
    for (Transform* child : _children)
        child->Invalidate();
}

void Transform::UpdateWorld() const
{
    if (!_worldDirty)
        return;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent)
    {
        // Reading the parent brings its ancestors up to date first, so a clean transform never has
        // a dirty ancestor; Invalidate relies on this to stop early. With a plain parent at x =
        // 10, a local x of 2 gives 12.
        _localToWorld = _parent->LocalToWorldMatrix() * local;
        // Composed apart from the matrix, so scale never enters the rotation.
        _worldRotation = _parent->Rotation() * _localRotation;
    }
    else
    {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _worldDirty = false;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const
{
    UpdateWorld();
    return _localToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const
{
    // Inverted anew on every call, unlike the cached forward matrix.
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::Position() const
{
    return LocalToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 worldPosition)
{
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetLocalPosition(Vector3 position)
{
    _localPosition = position;
    Invalidate();
}

Quaternion Transform::Rotation() const
{
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion worldRotation)
{
    // World rotation is parent times local, so the parent's inverse goes on the left to solve for
    // local.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * worldRotation : worldRotation);
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    // Keeps rounding errors from building up over repeated rotations.
    _localRotation = rotation.Normalized();
    Invalidate();
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation)
{
    // The order does not matter: each local value depends only on the parent, so turning
    // afterwards does not move the object.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation)
{
    _localPosition = position;
    _localRotation = rotation.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale)
{
    _localScale = scale;
    Invalidate();
}

Vector3 Transform::LossyScale() const
{
    return LocalToWorldMatrix().LossyScale();
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo)
{
    // Multiplying on the right turns about the transform's own axes, on the left about the world
    // axes.
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo)
{
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees)
{
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    Vector3 offset = Position() - point;
    // With the point at x = 1 and the object at x = 3, half a turn about Y changes the offset from
    // 2 to -2 and puts the object at x = -1.
    SetPosition(point + q * offset);
    SetRotation(q * Rotation());
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    // The direction is rotated but not scaled, so a length of 2 moves 2 world units whatever the
    // scale.
    if (relativeTo == Space::Self)
        SetPosition(Position() + TransformDirection(translation));
    else
        SetPosition(Position() + translation);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    Vector3 forward = worldPosition - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (forward.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp)
{
    LookAt(target.Position(), worldUp);
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const
{
    return LocalToWorldMatrix().MultiplyPoint3x4(localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const
{
    return WorldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const
{
    return Rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const
{
    return Quaternion::Inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const
{
    // Goes through the matrix, so scale applies here, unlike in TransformDirection.
    return LocalToWorldMatrix().MultiplyVector(localVector);
}

Vector3 Transform::InverseTransformVector(Vector3 worldVector) const
{
    return WorldToLocalMatrix().MultiplyVector(worldVector);
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // Starts at the transform itself, so it counts as its own child; SetParent needs this to
    // refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == _parent)
        return;
    if (parent && parent->IsChildOf(*this))
    {
        Log::Error("Cannot parent '{}' under its own descendant '{}'", GetGameObject().Path(),
                   parent->GetGameObject().Path());
        return;
    }
    // The world pose must be read before the links change, as it is computed through the old
    // parent.
    Vector3 worldPos{};
    Quaternion worldRot{};
    Vector3 worldScale{};
    if (worldPositionStays)
    {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    if (_parent)
        std::erase(_parent->_children, this);
    _parent = parent;
    if (parent)
    {
        // The object becomes the last sibling. If the parent is in another scene, the whole
        // subtree moves there; detaching to no parent leaves it in its current scene.
        parent->_children.push_back(this);
        parent->GetGameObject().GetScene().AdoptTree(GetGameObject());
    }
    if (worldPositionStays)
    {
        // Set local values directly so one invalidation covers the move.
        Quaternion parentRot = _parent ? _parent->Rotation() : Quaternion::Identity();
        _localPosition = _parent ? _parent->InverseTransformPoint(worldPos) : worldPos;
        _localRotation = (Quaternion::Inverse(parentRot) * worldRot).Normalized();
        Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local 3. For a parent scale near zero the
        // world value is kept, which avoids dividing by zero.
        auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-8f ? a / b : a; };
        _localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Needed even when the local values are unchanged, because the same local pose means another
    // world pose under the new parent.
    Invalidate();
    GameObject& go = GetGameObject();
    // A root has no ancestor to switch it off, so it is refreshed as if under an active parent.
    go.RefreshActiveInHierarchy(_parent ? _parent->GetGameObject().ActiveInHierarchy() : true);
}

// Goes down one level per path part, taking the first child of that name in sibling order. It does
// not back up: if the first "Panel" has no "Button", a second "Panel" is not tried. An empty path
// returns the transform itself.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty())
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
        {
            if (child->GetGameObject().Name() == part)
            {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const
{
    if (!_parent)
        return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!_parent)
        return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // The range is taken after removal, so the index is the final position: in A, B, C, moving A
    // to 2 gives B, C, A, and 9 is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    // The count still includes this transform, so it is one too high and SetSiblingIndex clamps it
    // to the last place.
    if (_parent)
        SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

} // namespace Engine
