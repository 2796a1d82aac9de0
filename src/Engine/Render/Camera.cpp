/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and keeps the list of enabled cameras. Screen conversions go through viewport space,
 * where the pixel rect and the aspect come in; unprojecting works straight from the field of view
 * or orthographic size, not by inverting the projection matrix. Nothing is cached, so each call
 * sees the current transform, settings and screen size. OnEnable and OnDisable maintain the shared
 * list that Main and AllCameras read.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/RenderList.h"

#include <cmath>

namespace Engine
{

/// Viewport rects in content: [x, y, width, height] in 0..1 of the screen.
template <> struct FieldCodec<Rect>
{
    static void Read(const Json& json, Rect& out)
    {
        std::array<float, 4> v{};
        FieldCodec<std::array<float, 4>>::Read(json, v);
        out = {v[0], v[1], v[2], v[3]};
    }
    static void Write(Json& json, const Rect& r) { json = Json::array({r.x, r.y, r.width, r.height}); }
};

namespace
{
RenderList<Camera>& Cameras()
{
    // Built on first call, so it exists before any camera uses it, whatever order the program's
    // statics are set up in.
    static RenderList<Camera> list;
    return list;
}
} // namespace

SPIRE_COMPONENT(Camera, _fieldOfView, _nearClipPlane, _farClipPlane, _orthographic, _orthographicSize, _depth,
                _clearFlags, _backgroundColor, _cullingMask, _rect)

Rect Camera::PixelRect() const
{
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {_rect.x * w, _rect.y * h, _rect.width * w, _rect.height * h};
}

int Camera::PixelWidth() const
{
    return Mathf::RoundToInt(PixelRect().width);
}

int Camera::PixelHeight() const
{
    return Mathf::RoundToInt(PixelRect().height);
}

// An override of zero or less counts as unset. A full rect on a 1920 x 1080 screen gives 1.78, a
// half-width one 0.89; a rect without height gives 1 instead of dividing by zero.
float Camera::Aspect() const
{
    if (_aspectOverride > 0.0f)
        return _aspectOverride;
    Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// The orthographic size is half the height, so width follows from the aspect: size 5 at aspect 2
// spans -10..10 across and -5..5 up.
Matrix4x4 Camera::ProjectionMatrix() const
{
    const float aspect = Aspect();
    if (_orthographic)
        return Matrix4x4::Ortho(-_orthographicSize * aspect, _orthographicSize * aspect, -_orthographicSize,
                                _orthographicSize, _nearClipPlane, _farClipPlane);
    return Matrix4x4::Perspective(_fieldOfView, aspect, _nearClipPlane, _farClipPlane);
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform& t = GetTransform();
    return Matrix4x4::LookAtView(t.Position(), t.Rotation());
}

Matrix4x4 Camera::CameraToWorldMatrix() const
{
    const Transform& t = GetTransform();
    // Scale is fixed at one, so a scaled camera object does not stretch the points it converts.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPosition) const
{
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(worldPosition);
    const Vector4 clip = ProjectionMatrix() * Vector4(view, 1.0f);
    // Keeps the division finite for a point whose clip w is exactly zero.
    const float w = clip.w == 0.0f ? 1e-6f : clip.w;
    // z is the distance in front of the camera, not clip depth, which is what ViewportToWorldPoint
    // needs to go back. It is negative behind the camera, so check it before using x and y.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewportPoint) const
{
    Rect r = PixelRect();
    return {r.x + viewportPoint.x * r.width, r.y + viewportPoint.y * r.height, viewportPoint.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screenPoint) const
{
    Rect r = PixelRect();
    return {r.width != 0.0f ? (screenPoint.x - r.x) / r.width : 0.0f,
            r.height != 0.0f ? (screenPoint.y - r.y) / r.height : 0.0f, screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPosition) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(worldPosition));
}

// Undoes WorldToViewportPoint: x and y become -1..1, then scale to the view's half extents at
// depth z. With a 60 degree field of view, the top edge at z = 10 lies 10 * tan(30) = 5.77 above
// the axis.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const
{
    const float nx = viewportPoint.x * 2.0f - 1.0f;
    const float ny = viewportPoint.y * 2.0f - 1.0f;
    const float z = viewportPoint.z;
    const float aspect = Aspect();
    Vector3 view;
    if (_orthographic)
        view = {nx * _orthographicSize * aspect, ny * _orthographicSize, z};
    else
    {
        const float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        view = {nx * tanHalf * aspect * z, ny * tanHalf * z, z};
    }
    return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const
{
    const float nx = viewportPoint.x * 2.0f - 1.0f;
    const float ny = viewportPoint.y * 2.0f - 1.0f;
    const Transform& t = GetTransform();
    const Quaternion rotation = t.Rotation();
    const float aspect = Aspect();
    if (_orthographic)
    {
        // Orthographic rays are parallel: the viewport point shifts the origin and leaves the
        // direction alone.
        Vector3 origin =
            t.Position() + rotation * Vector3{nx * _orthographicSize * aspect, ny * _orthographicSize, _nearClipPlane};
        return Ray(origin, rotation * Vector3::Forward());
    }
    const float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    // With z = 1, multiplying by the near distance puts the origin exactly on the near plane.
    const Vector3 through{nx * tanHalf * aspect, ny * tanHalf, 1.0f};
    return Ray(t.Position() + rotation * (through * _nearClipPlane), rotation * through);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

// Aspect scales the tangent of the half angle, not the angle itself: 60 degrees at 16:9 gives
// about 91.5, not 106.7.
float Camera::VerticalToHorizontalFieldOfView(float verticalDegrees, float aspect)
{
    return 2.0f * std::atan(std::tan(verticalDegrees * Mathf::Deg2Rad * 0.5f) * aspect) * Mathf::Rad2Deg;
}

float Camera::HorizontalToVerticalFieldOfView(float horizontalDegrees, float aspect)
{
    return 2.0f * std::atan(std::tan(horizontalDegrees * Mathf::Deg2Rad * 0.5f) / aspect) * Mathf::Rad2Deg;
}

Camera* Camera::Main()
{
    for (Camera* camera : Cameras().Items())
        if (camera->CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

std::span<Camera* const> Camera::AllCameras()
{
    return Cameras().Items();
}

void Camera::OnEnable()
{
    Cameras().Add(this, _listSlot);
}

void Camera::OnDisable()
{
    Cameras().RemoveOrdered(_listSlot);
}

} // namespace Engine
