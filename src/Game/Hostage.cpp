/*
 * Adds a help sign, a face and a report of the death to a killable ragdoll. Sign and face are
 * hidden from Awake until Activate. Each override runs the base class first, and missing scene
 * references are skipped.
 */
#include "Game/Hostage.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Renderer.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"

namespace Game
{

SPIRE_COMPONENT_EXTENDS(Hostage, KillableRagdoll, _helpBanner, _eyesRenderer, _hairRenderer)

void Hostage::Awake()
{
    KillableRagdoll::Awake();
    if (Engine::GameObject* banner = _helpBanner.Get())
        banner->SetActive(false);
    SetFaceShown(false);
}

void Hostage::SetFaceShown(bool shown)
{
    if (Engine::Renderer* eyes = _eyesRenderer.Get())
        eyes->SetEnabled(shown);
    if (Engine::Renderer* hair = _hairRenderer.Get())
        hair->SetEnabled(shown);
}

void Hostage::Activate()
{
    KillableRagdoll::Activate();
    if (Engine::GameObject* banner = _helpBanner.Get())
        banner->SetActive(true);
    SetFaceShown(true);
}

void Hostage::Kill(bool isExplosion)
{
    // The face stays visible; only the sign goes.
    KillableRagdoll::Kill(isExplosion);
    if (Engine::GameObject* banner = _helpBanner.Get())
        banner->SetActive(false);
    // Sent last, so listeners find the ragdoll killed and the sign gone.
    Generic::GlobalEventDispatcher::Instance().Dispatch(Generic::HostageDownEvent(GetGameObject(), isExplosion));
}

} // namespace Game
