/*
 * Drives breakables through a short scripted run: Start switches on the activated elements below
 * this object, and Update runs a clock that fires ShootAll and Blast at most once each. Both find
 * their targets through physics queries rather than direct calls, so colliders, layers and tags
 * decide what is hit as much as the components do.
 */
#include "Game/Destructibles/DestructiblesDemo.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/IActivatedElement.h"
#include "Game/IExplosionTarget.h"
#include "Game/IHitTarget.h"
#include "Game/Layers.h"

#include <array>
#include <vector>

namespace Game
{

SPIRE_COMPONENT(DestructiblesDemo, _shootAt, _shooterPosition, _impulse, _blastAt, _blastPosition, _blastRadius,
                _blastForce)

void DestructiblesDemo::Start()
{
    // Two passes, so that every element is initialised before the first one is enabled.
    const auto elements = GetComponentsInChildren<IActivatedElement>(true);
    for (IActivatedElement* element : elements)
        element->Init();
    for (IActivatedElement* element : elements)
        element->Enable();
}

void DestructiblesDemo::Update()
{
    _time += Engine::Time::DeltaTime();
    // The time test stays true once reached; the flag is what makes this a single volley.
    if (!_shot && _shootAt >= 0.0f && _time >= _shootAt)
    {
        _shot = true;
        ShootAll();
    }
    if (!_blasted && _blastAt >= 0.0f && _time >= _blastAt)
    {
        _blasted = true;
        Blast();
    }
}

void DestructiblesDemo::ShootAll()
{
    // One bullet per target, cast like a player bullet so it meets the first surface in the way.
    std::vector<Engine::Collider*> colliders;
    GetGameObject().GetComponentsInChildren(colliders);
    // Aim points are copied out before the first shot, since a hit may move or break targets that
    // come later in the list.
    std::vector<Engine::Vector3> aims;
    for (Engine::Collider* collider : colliders)
        if (collider->GetGameObject().GetComponent<IHitTarget>())
            aims.push_back(collider->Bounds().center);
    for (Engine::Vector3 aim : aims)
    {
        const Engine::Vector3 direction = (aim - _shooterPosition).Normalized();
        Engine::RaycastHit hit;
        // The shot goes to whatever surface is met first, which may belong to another target than
        // the one aimed at, or to none.
        if (Engine::Physics::Raycast(_shooterPosition, direction, hit, 100.0f,
                                     LayerMaskCustom::HardAll | LayerMaskCustom::SoftCustomInteraction,
                                     Engine::QueryTriggerInteraction::Ignore) &&
            hit.transform)
            if (IHitTarget* target = hit.transform->GetComponent<IHitTarget>())
                target->Shoot(_impulse, hit.point, direction);
    }
}

void DestructiblesDemo::Blast()
{
    // At most 128 colliders are handled. An object with several colliders in the sphere gets one
    // call for each, so targets must cope with repeats within a frame.
    std::array<Engine::Collider*, 128> found{};
    const int n = Engine::Physics::OverlapSphereNonAlloc(_blastPosition, _blastRadius, found);
    for (int i = 0; i < n; ++i)
    {
        Engine::Collider* collider = found[static_cast<size_t>(i)];
        Engine::GameObject& go = collider->GetGameObject();
        // Tagged objects work out their own reaction; anything else is only pushed, and only if
        // its body is dynamic. _blastRadius alone selects who is reached, as the radius given to
        // the force is far larger.
        if (go.CompareTag("ITargetExplosion"))
        {
            if (auto* target = go.GetComponent<IExplosionTarget>())
                target->Explode(_blastPosition, _blastRadius, 1000000.0f, _blastForce);
        }
        else if (Engine::Rigidbody* body = collider->AttachedRigidbody(); body && !body->IsKinematic())
            body->AddExplosionForce(_blastForce, _blastPosition, 1000000.0f, 0.9f);
    }
}

} // namespace Game
