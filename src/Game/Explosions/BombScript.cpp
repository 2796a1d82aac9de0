/*
 * Switches a bomb skin between its 3D model and its flat picture; each switch sets both objects,
 * so the result does not depend on the earlier state.
 */
#include "Game/Explosions/BombScript.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Renderer.h"

namespace Game::Explosions
{

SPIRE_COMPONENT(BombScript, _uiRenderer, _3dObject, _uiObject)

void BombScript::Awake()
{
    // Without a renderer, UiMaterial() keeps returning the default-constructed material.
    if (const Engine::Renderer* renderer = _uiRenderer.Get())
        _uiMaterial = renderer->GetMaterial();
}

void BombScript::Enable3d()
{
    if (Engine::GameObject* model = _3dObject.Get())
        model->SetActive(true);
    if (Engine::GameObject* picture = _uiObject.Get())
        picture->SetActive(false);
}

void BombScript::EnableUi()
{
    if (Engine::GameObject* model = _3dObject.Get())
        model->SetActive(false);
    if (Engine::GameObject* picture = _uiObject.Get())
        picture->SetActive(true);
}

} // namespace Game::Explosions
