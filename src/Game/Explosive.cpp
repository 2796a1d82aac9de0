#include "Game/Explosive.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"

namespace Game
{

SPIRE_COMPONENT(Explosive, _explosionRadius, _explosionForce, _nextExplosionDelay, _participateInSequences,
                _explosionPrefab, _burnsFloor, _floorBurnPrefab, _hapticPower)

void Explosive::Start()
{
    _collider = GetComponent<Engine::Collider>();
}

Engine::Vector3 Explosive::GetCenter() const
{
    const Engine::Collider* collider = _collider ? _collider.Get() : GetComponent<Engine::Collider>();
    return collider ? collider->Bounds().center : GetTransform().Position();
}

} // namespace Game
