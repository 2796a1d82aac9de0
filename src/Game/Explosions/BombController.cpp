/*
 * Dresses a thrown bomb in the current skin when it wakes, then passes its collisions on through
 * CollisionOccurred. That event is static, so a listener hears every bomb and tells them apart by
 * the second argument.
 */
#include "Game/Explosions/BombController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collision.h"
#include "Game/Configs/BombCustomizationConfig.h"
#include "Game/Explosions/BombScript.h"
#include "GlobalSettings.h"

namespace Game::Explosions
{

SPIRE_COMPONENT(BombController, _bombRoot)

void BombController::Awake()
{
    _bombInfo = GlobalSettings::GetCurrentBombInfo();
    if (!_bombInfo || !_bombInfo->BombPrefab())
    {
        // Without a catalogue the bomb still flies and reports its hits; it just shows no skin.
        Engine::Log::Warning("BombController: no bomb skin to show (no bomb catalogue or no model)");
        return;
    }
    // With no root set, the skin hangs on the bomb itself.
    Engine::Transform* root = _bombRoot ? _bombRoot.Get() : &GetTransform();
    Engine::GameObject& model = Engine::Instantiate(_bombInfo->BombPrefab(), root);
    // A skin also holds a flat picture, so the 3D form is chosen explicitly.
    if (auto* script = model.GetComponentInChildren<BombScript>(true))
        script->Enable3d();
}

void BombController::OnCollisionEnter(const Engine::Collision& collision)
{
    if (!collision.gameObject)
        return;
    // A collision without contacts is reported at the bomb's own position.
    const Engine::Vector3 point =
        collision.contactCount > 0 ? collision.GetContact(0).point : GetTransform().Position();
    CollisionOccurred.Invoke(*collision.gameObject, GetGameObject(), point);
}

} // namespace Game::Explosions
