#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class Camera;
}

namespace Game::Camera
{

/// Zooms the main camera in over stretches of a chunk that ask for it, by narrowing its field of
/// view, and back out to exactly the field of view it had. The zoom runs in real time, so it keeps
/// its pace in slow motion, and holds still while a kill camera has the camera. One per scene.
class ZoomCameraAnimator final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ZoomCameraAnimator)

  public:
    /// Makes sure the scene's zoom animator exists; called at the start of the fight.
    static void Create();
    /// Zooms in (true) or back out (false). Zooming in makes the animator when there is none.
    static void SetZoom(bool zoom);
    /// The scene's animator, or null.
    static ZoomCameraAnimator* Find();

    bool Zoomed() const { return _zoom; }
    /// 0 out, 1 fully in.
    float Amount() const { return _amount; }
    /// The field of view it zooms out to.
    float BaseFieldOfView() const { return _baseFieldOfView; }

    void Zoom(bool zoom);
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Apply();

    /// Zoomed field of view as a fraction of the base one.
    float _zoomFactor = 0.82f;
    /// Real seconds from out to in (and back).
    float _zoomSeconds = 0.35f;

    Engine::Ref<Engine::Camera> _camera;
    bool _zoom = false;
    float _amount = 0.0f;
    float _baseFieldOfView = 60.0f;

    static inline Engine::Ref<ZoomCameraAnimator> _instance;
};

} // namespace Game::Camera
