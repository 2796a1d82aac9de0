#include "Game/Camera/ZoomCameraAnimator.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Ease.h"
#include "Game/Camera/KillCameraAnimator.h"
#include "Game/Camera/KillEnemyCameraAnimator.h"

#include <algorithm>

namespace Game::Camera
{

SPIRE_COMPONENT(ZoomCameraAnimator, _zoomFactor, _zoomSeconds)

ZoomCameraAnimator* ZoomCameraAnimator::Find()
{
    return _instance.Get();
}

void ZoomCameraAnimator::Create()
{
    if (_instance)
        return;
    Engine::GameObject& holder = Engine::GameObject::Create("ZoomCameraAnimator");
    _instance = &holder.AddComponent<ZoomCameraAnimator>();
}

void ZoomCameraAnimator::SetZoom(bool zoom)
{
    if (zoom)
        Create();
    if (ZoomCameraAnimator* animator = _instance.Get())
        animator->Zoom(zoom);
}

void ZoomCameraAnimator::Zoom(bool zoom)
{
    if (zoom && !_zoom && _amount <= 0.0f)
    {
        // Zooming in from rest: the field of view it has now is the one to come back to.
        Engine::Camera* camera = KillCameraTarget();
        if (!camera)
            return;
        _camera = camera;
        _baseFieldOfView = camera->FieldOfView();
    }
    _zoom = zoom;
}

void ZoomCameraAnimator::LateUpdate()
{
    if (!_camera)
    {
        _amount = 0.0f;
        _zoom = false;
        return;
    }
    const float target = _zoom ? 1.0f : 0.0f;
    if (_amount == target)
        return;
    // A kill camera owns the camera while it plays and gives it back as it found it.
    if (KillCameraAnimator::IsAnimation() || KillEnemyCameraAnimator::IsAnimation())
        return;
    const float step = _zoomSeconds > 0.0f ? Engine::Time::UnscaledDeltaTime() / _zoomSeconds : 1.0f;
    _amount = _zoom ? std::min(1.0f, _amount + step) : std::max(0.0f, _amount - step);
    Apply();
}

void ZoomCameraAnimator::Apply()
{
    Engine::Camera* camera = _camera.Get();
    if (!camera)
        return;
    if (_amount <= 0.0f)
    {
        camera->SetFieldOfView(_baseFieldOfView); // exactly what it was
        return;
    }
    const float eased = Engine::EaseValue(Engine::Ease::InOutSine, _amount);
    camera->SetFieldOfView(_baseFieldOfView * Engine::Mathf::LerpUnclamped(1.0f, _zoomFactor, eased));
}

void ZoomCameraAnimator::OnDestroy()
{
    // Leave the camera as it was found if the scene goes while zoomed.
    if (_amount > 0.0f)
    {
        _amount = 0.0f;
        Apply();
    }
}

} // namespace Game::Camera
