#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/IActivatedElement.h"
#include "Game/IExplosionTarget.h"
#include "Game/IHitTarget.h"

#include <span>
#include <vector>

namespace Engine
{
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
} // namespace Engine

namespace Game
{

class WallDecor;

/// A breakable wall panel: its BoxCollider (in the object's space) stops bullets. Shots chip it
/// (a spray of grit where the bullet struck) and, after enough of them, knock it out; a blast in
/// reach bursts it at once into brick-like blocks that tumble as rigid bodies. Decor hung on it
/// drops when it goes. The blocks are made once, inactive (so out of the physics world), when the
/// chunk initialises; after the chunk is left they sink away and switch off.
class WallDestroyer final : public Engine::Component,
                            public IActivatedElement,
                            public IHitTarget,
                            public IExplosionTarget
{
    SPIRE_COMPONENT_BODY(WallDestroyer)

  public:
    /// Blocks are on the Soft layer: the bullets' casts do not see them, blasts and bodies do.
    static constexpr int BlockLayer = 19;

    void Init() override;
    void Enable() override;
    bool Disable() override;
    void UpdateDisable(float deltaTime) override;

    void Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction) override;
    void Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                 float explosionForce) override;

    /// Makes the blocks (once); Init does it, or the first break.
    void Prepare();
    /// Decor that falls when this wall breaks.
    void AttachDecor(WallDecor& decor);

    bool IsEnabled() const { return _enabled; }
    bool IsBroken() const { return _broken; }
    int Hits() const { return _hits; }
    int PieceCount() const { return static_cast<int>(_blocks.size()); }
    /// Blocks that are out and in the physics world.
    int ActivePieceCount() const;
    std::span<const Engine::Ref<Engine::Rigidbody>> Pieces() const { return _blocks; }

  private:
    /// `push` is the way the blocks go at `origin`; a blast pushes away from its centre instead.
    void Break(Engine::Vector3 origin, Engine::Vector3 push, bool blast, float reach);

    Engine::Ref<Engine::GameObject> _visual;
    Engine::Ref<Engine::MeshRenderer> _wallRenderer;
    Engine::Ref<Engine::ParticleSystem> _chipEffect;
    Engine::Ref<Engine::ParticleSystem> _dustEffect;
    /// Blocks of the broken wall; about half with the low-performance setting.
    int _piecesCount = 12;
    /// Kilograms shared among the blocks by volume.
    float _piecesMass = 30.0f;
    /// Shots that knock the wall out; 0: shots only chip it.
    int _hitsToBreak = 6;
    /// Speed of the blocks right beside a blast, units per second.
    float _explosionSpeed = 7.0f;
    /// Speed of the blocks at the last shot's hole.
    float _shotSpeed = 3.5f;
    int _chipParticles = 8;
    int _dustParticles = 24;

    bool _prepared = false;
    bool _enabled = false;
    bool _broken = false;
    int _hits = 0;
    float _disableTime = 0.0f;
    std::vector<Engine::Ref<Engine::Rigidbody>> _blocks;
    std::vector<Engine::Vector3> _blockScales;
    std::vector<Engine::Ref<WallDecor>> _decor;
};

} // namespace Game
