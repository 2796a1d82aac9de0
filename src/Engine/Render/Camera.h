#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"
#include "Engine/Math/Matrix4x4.h"

#include <span>

namespace Engine
{

enum class CameraClearFlags
{
    /// The sky gradient of RenderSettings.
    Skybox = 1,
    SolidColor = 2,
    /// Keep the colour of cameras drawn before; clear depth only (overlays).
    Depth = 3,
    Nothing = 4,
};

/// Looks along its transform's +Z. The conversions are pure math over the transform, the
/// projection settings and the screen size, so they work the same headless.
///
/// Spaces: screen points are pixels from the bottom-left of the screen (z: world units in front
/// of the camera); viewport points are 0..1 across the camera's rect (same z).
class Camera final : public Component
{
    SPIRE_COMPONENT_BODY(Camera)

  public:
    /// Vertical field of view in degrees (perspective).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    /// Half the view's height in world units (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    /// Width / height of the pixel rect unless set explicitly.
    float Aspect() const;
    void SetAspect(float aspect) { _aspectOverride = aspect; }
    void ResetAspect() { _aspectOverride = 0.0f; }

    /// Cameras draw in increasing depth order; a later one draws over an earlier one.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    /// Layers drawn by this camera (bit n = layer n).
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    /// Normalised viewport rect (0..1 of the screen).
    Rect ViewportRect() const { return _rect; }
    void SetViewportRect(Rect rect) { _rect = rect; }
    /// The viewport rect in pixels.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Matrix4x4 ProjectionMatrix() const;
    /// World to camera space (+Z forward, left-handed).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 worldPosition) const;
    Vector3 WorldToScreenPoint(Vector3 worldPosition) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;
    /// From the near plane through the point; z of the point is ignored.
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    Ray ScreenPointToRay(Vector3 screenPoint) const;

    static float VerticalToHorizontalFieldOfView(float verticalDegrees, float aspect);
    static float HorizontalToVerticalFieldOfView(float horizontalDegrees, float aspect);

    /// The enabled camera tagged "MainCamera" (the first one enabled), or null.
    static Camera* Main();
    /// Every enabled camera on an active object, in no set order.
    static std::span<Camera* const> AllCameras();

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }

  private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _aspectOverride = 0.0f;
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.19f, 0.30f, 0.47f};
    int _cullingMask = -1;
    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    int _listSlot = -1;
};

} // namespace Engine
