#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/IActivatedElement.h"
#include "Game/IExplosionTarget.h"
#include "Game/IHitTarget.h"

namespace Game
{

class GlassDestroyer;

/// A glass pane of a chunk (with a GlassDestroyer beside it). It breaks only while its chunk is
/// active: a shot shatters it from the bullet's hole, a blast in reach from the blast's side. When
/// the chunk is left, shards still in the air are hurried out within the switch-off window.
class ActivatedGlass final : public Engine::Component,
                             public IActivatedElement,
                             public IHitTarget,
                             public IExplosionTarget
{
    SPIRE_COMPONENT_BODY(ActivatedGlass)

  public:
    /// Seconds of shard life left at most once the chunk is left.
    static constexpr float HurriedLifeSeconds = 1.0f;

    void Init() override;
    void Enable() override;
    bool Disable() override;
    void UpdateDisable(float deltaTime) override;

    void Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction) override;
    void Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                 float explosionForce) override;

    bool IsEnabled() const { return _enabled; }
    bool IsBroken() const;
    GlassDestroyer* Destroyer();

    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<GlassDestroyer> _destroyer;
    bool _enabled = false;
};

} // namespace Game
