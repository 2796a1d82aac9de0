/*
 * Lets a pane break only between Enable and Disable, and leaves the shards to the GlassDestroyer
 * on the same object. Init prepares that destroyer before any hit; Disable returns true only if
 * pieces are still flying, and UpdateDisable then ages them further.
 */
#include "Game/Destructibles/ActivatedGlass.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Game/Destructibles/GlassDestroyer.h"

namespace Game
{

SPIRE_COMPONENT(ActivatedGlass)

GlassDestroyer* ActivatedGlass::Destroyer()
{
    if (!_destroyer)
        _destroyer = GetComponent<GlassDestroyer>();
    return _destroyer.Get();
}

bool ActivatedGlass::IsBroken() const
{
    // Being const, this cannot fill the cached reference as Destroyer does, so it searches again
    // while the cache is empty.
    const GlassDestroyer* destroyer = _destroyer ? _destroyer.Get() : GetComponent<GlassDestroyer>();
    return destroyer && destroyer->IsBroken();
}

void ActivatedGlass::Init()
{
    if (GlassDestroyer* destroyer = Destroyer())
        destroyer->Prepare();
}

void ActivatedGlass::Enable()
{
    _enabled = true;
}

bool ActivatedGlass::Disable()
{
    _enabled = false;
    GlassDestroyer* destroyer = Destroyer();
    if (!destroyer || destroyer->FlyingPieceCount() == 0)
        return false;
    destroyer->HurryPieces(HurriedLifeSeconds);
    return true;
}

void ActivatedGlass::UpdateDisable(float deltaTime)
{
    // Shards age twice as fast while the chunk switches off.
    if (GlassDestroyer* destroyer = Destroyer())
        destroyer->AdvancePieces(deltaTime);
}

void ActivatedGlass::Shoot(float, Engine::Vector3 hitPoint, Engine::Vector3 direction)
{
    if (!_enabled)
        return;
    if (GlassDestroyer* destroyer = Destroyer(); destroyer && !destroyer->IsBroken())
        destroyer->BreakByShot(hitPoint, direction);
}

void ActivatedGlass::Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float, float)
{
    if (!_enabled)
        return;
    GlassDestroyer* destroyer = Destroyer();
    if (!destroyer || destroyer->IsBroken())
        return;
    // Squared distances are compared: a pane 2 units away in a blast of radius 3 gives 4 against 9
    // and breaks. Without a collider the reach is not tested and the blast breaks the pane.
    if (const auto* collider = GetComponent<Engine::Collider>())
        if (collider->Bounds().SqrDistance(explosionPosition) > effectiveRadius * effectiveRadius)
            return;
    destroyer->BreakByBlast(explosionPosition, effectiveRadius);
}

} // namespace Game
