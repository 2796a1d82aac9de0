/*
 * Passes a mesh, a material and an animation trigger on to the renderer and animator of a preview
 * object. Each call looks up its reference anew; if it is unset, the call logs an error with the
 * object's name and changes nothing.
 */
#include "Game/Configs/CharacterSkinObjectAdapter.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/SkinnedMeshRenderer.h"

namespace Game::Configs
{

SPIRE_COMPONENT(CharacterSkinObjectAdapter, _renderer, _animator)

void CharacterSkinObjectAdapter::SetUiAnimation()
{
    if (Engine::Animator* animator = _animator.Get())
        animator->SetTrigger(UiTrigger);
    else
        Engine::Log::Error("{}: animator is not set", GetGameObject().Name());
}

void CharacterSkinObjectAdapter::SetMaterial(const Engine::Material& material)
{
    if (Engine::SkinnedMeshRenderer* renderer = _renderer.Get())
        renderer->SetMaterial(material);
    else
        Engine::Log::Error("{}: renderer is not set", GetGameObject().Name());
}

void CharacterSkinObjectAdapter::SetMesh(const Engine::Mesh* mesh)
{
    // Only the renderer is checked; a null mesh is passed on as it is.
    if (Engine::SkinnedMeshRenderer* renderer = _renderer.Get())
        renderer->SetSharedMesh(mesh);
    else
        Engine::Log::Error("{}: renderer is not set", GetGameObject().Name());
}

} // namespace Game::Configs
