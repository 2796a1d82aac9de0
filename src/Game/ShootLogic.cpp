/*
 * Turns a screen tap into a shot with some aim assistance. A tap first has to pass the screen
 * area, the kill camera animations and the hostage tutorial. GetShootMaxPoint then finds how far
 * hard geometry lets the shot reach, and CheckApproxShoot looks for an enemy or explosive within
 * that distance. The shooter gets the target if there is one and the far point otherwise. Both
 * searches use the same ring of probe offsets built in the constructor.
 */
#include "Game/ShootLogic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Game/Camera/KillCameraAnimator.h"
#include "Game/Camera/KillEnemyCameraAnimator.h"
#include "Game/Layers.h"
#include "Game/Shooters/Shooter.h"
#include "Game/Tutorials/HostageTutorial.h"
#include "SceneLinks.h"

using namespace Engine;

namespace Game
{

namespace
{
constexpr int kTargetMask = LayerMaskCustom::Enemy | LayerMaskCustom::Explosive;

Engine::Camera* MainCamera()
{
    if (Engine::Camera* camera = SceneLinks::MainCamera.Get())
        return camera;
    return Engine::Camera::Main();
}

/// Whether hard geometry lies between the origin and `distance` along the direction.
bool HardGeometryWithin(Vector3 origin, Vector3 direction, float distance)
{
    // Triggers are ignored, so only solid colliders block a shot.
    return Physics::Raycast(origin, direction, distance, LayerMaskCustom::HardAll, QueryTriggerInteraction::Ignore);
}
} // namespace

ShootLogic::ShootLogic(Vector4 shootScreenRect, float shootScreenRadius) : _shootScreenRect(shootScreenRect)
{
    // An outer ring of eight at the full radius and an inner ring of eight at half of it, turned by
    // half a step so the inner probes fill the gaps of the outer ones.
    const int ring = ProbeCount / 2;
    // With i = 1 the outer probe sits at 45 degrees and the inner one at 67.5. Outer offsets fill
    // the first half of the array and inner ones the second, so outer probes are tried first.
    for (int i = 0; i < ring; ++i)
    {
        const float outer = static_cast<float>(i) * 45.0f * Mathf::Deg2Rad;
        const float inner = (static_cast<float>(i) + 0.5f) * 45.0f * Mathf::Deg2Rad;
        _offsets[static_cast<size_t>(i)] = Vector2{Mathf::Cos(outer), Mathf::Sin(outer)} * shootScreenRadius;
        _offsets[static_cast<size_t>(i + ring)] =
            Vector2{Mathf::Cos(inner), Mathf::Sin(inner)} * (shootScreenRadius * 0.5f);
    }
}

void ShootLogic::ShootPositionWithShooter(Vector3 position, Shooters::Shooter* shooter)
{
    if (!shooter || !IsInShootArea(position))
        return;
    // Taps during a kill camera animation are dropped, not queued.
    if (Game::Camera::KillEnemyCameraAnimator::IsAnimation() || Game::Camera::KillCameraAnimator::IsAnimation())
        return;
    Engine::Camera* camera = MainCamera();
    if (!camera)
        return;
    const Ray ray = camera->ScreenPointToRay(position);
    if (HostageTutorialTakesTap(ray))
        return;

    // The far distance has to be known first, as it limits the target search below.
    const RaycastHit farPoint = GetShootMaxPoint(ray, camera->GetTransform().Position());
    RaycastHit target;
    if (CheckApproxShoot(ray, farPoint.distance, target))
        shooter->Shoot(target);
    else
        shooter->Shoot(farPoint);
}

// For a 1000 by 2000 screen, a left extent of 0.4 gives 500 - 400 = 100, and a bottom extent of
// 0.5 gives 1000 - 500 = 500. Taps exactly on an edge count as inside.
bool ShootLogic::IsInShootArea(Vector3 position) const
{
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // Every extent scales with the width, so the area keeps its shape on taller screens.
    const float left = width * 0.5f - _shootScreenRect.x * width;
    const float right = width * 0.5f + _shootScreenRect.y * width;
    const float bottom = height * 0.5f - _shootScreenRect.z * width;
    const float top = height * 0.5f + _shootScreenRect.w * width;
    return position.y >= bottom && position.y <= top && position.x >= left && position.x <= right;
}

bool ShootLogic::HostageTutorialTakesTap(const Ray& ray) const
{
    RaycastHit hard;
    if (!Physics::Raycast(ray, hard, MaxShootDistance, LayerMaskCustom::HardAll, QueryTriggerInteraction::Ignore))
        return false;
    RaycastHit hostage;
    // Casting only as far as the hard hit keeps a hostage behind a wall from taking the tap.
    if (!Physics::Raycast(ray, hostage, hard.distance, LayerMaskCustom::Hostage) || !hostage.collider)
        return false;
    HostageTutorial* tutorial = hostage.collider->GetComponentInParent<HostageTutorial>();
    // A true result ends the tap here, without a shot.
    return tutorial && tutorial->HandleTutorial();
}

Vector3 ShootLogic::ProbeDirection(const Ray& ray, Vector3 right, int index) const
{
    const Vector2 offset = _offsets[static_cast<size_t>(index)];
    // The offset is added to the direction, so probes spread with distance: for a unit direction,
    // an offset of 0.05 lies about 1 unit off the centre line at distance 20.
    return ray.direction + Vector3::Up() * offset.y + right * offset.x;
}

RaycastHit ShootLogic::GetShootMaxPoint(const Ray& ray, Vector3 cameraPosition) const
{
    RaycastHit centre;
    if (Physics::Raycast(ray, centre, MaxShootDistance, LayerMaskCustom::HardAll, QueryTriggerInteraction::Ignore))
    {
        // Not normalised: the vector shortens as the ray nears vertical, which narrows the ring
        // sideways.
        const Vector3 right = Vector3::Cross(ray.direction, Vector3::Up());
        float best = centre.distance;
        RaycastHit probe;
        for (int i = 0; i < ProbeCount; ++i)
        {
            if (Physics::Raycast(ray.origin, ProbeDirection(ray, right, i), probe, MaxShootDistance,
                                 LayerMaskCustom::HardAll, QueryTriggerInteraction::Ignore) &&
                probe.distance > best)
                best = probe.distance;
        }
        // Only the distance is widened; the point stays where the centre ray hit. With the centre
        // at 10 and probes at 12 and 15, targets are searched up to 15 while a miss still lands at
        // 10.
        centre.distance = best;
        return centre;
    }

    // Sky: aim a little beyond the tower's far side as seen from the camera.
    const float distance = Vector2{cameraPosition.x, cameraPosition.z}.Magnitude() + SkyDistanceMargin;
    // A camera at x 3 and z 4 gives 5 plus the margin; its height plays no part. Only point and
    // distance are filled in.
    RaycastHit sky;
    sky.point = cameraPosition + ray.direction * distance;
    sky.distance = distance;
    return sky;
}

bool ShootLogic::CheckApproxShoot(const Ray& ray, float maxDistance, RaycastHit& target) const
{
    RaycastHit hit;
    // The target mask does not see walls, and maxDistance may reach past the wall on this ray, so
    // the line to the hit is checked separately. A blocked centre hit falls through to the probes.
    if (Physics::Raycast(ray, hit, maxDistance, kTargetMask) &&
        !HardGeometryWithin(ray.origin, ray.direction, hit.distance))
    {
        target = hit;
        return true;
    }

    const Vector3 right = Vector3::Cross(ray.direction, Vector3::Up());
    bool found = false;
    for (int i = 0; i < ProbeCount; ++i)
    {
        const Vector3 direction = ProbeDirection(ray, right, i);
        if (!Physics::Raycast(ray.origin, direction, hit, maxDistance, kTargetMask))
            continue;
        // Each probe is tested along its own direction, since a wall may cover one and leave its
        // neighbour open.
        if (HardGeometryWithin(ray.origin, direction, hit.distance))
            continue;
        // Strictly nearer only: on a tie the earlier probe keeps the target.
        if (!found || hit.distance < target.distance)
        {
            target = hit;
            found = true;
        }
    }
    // On false, target has not been written, and the caller uses the far point instead.
    return found;
}

} // namespace Game
