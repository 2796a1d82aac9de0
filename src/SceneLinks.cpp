/*
 * Publishes the main camera and three links derived from it in one call, so a null camera clears
 * all four together.
 */
#include "SceneLinks.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"

void SceneLinks::InitMainCamera(Engine::Camera* camera)
{
    MainCamera = camera;
    if (!camera)
    {
        MainCameraTransform = nullptr;
        MainCameraAnimator = nullptr;
        MainCameraHolder = nullptr;
        return;
    }
    Engine::Transform& transform = camera->GetGameObject().GetTransform();
    MainCameraTransform = &transform;
    MainCameraAnimator = camera->GetComponentInParent<Engine::Animator>(true);
    // Non-null for any live camera thanks to the fallback, unlike the animator link.
    MainCameraHolder = transform.Parent() ? transform.Parent() : &transform;
}
