#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <span>
#include <vector>

namespace Engine
{
class BoxCollider;
class GameObject;
class Mesh;
class MeshRenderer;
class ParticleSystem;
} // namespace Engine

namespace Game
{

class GlassPiece;

/// Shatters a pane: hides the intact glass and its collider and sends triangular shards flying
/// from where it was hit. The pane is the object's BoxCollider (in the object's space, facing +Z);
/// the shards are made once, inactive, when the pane is prepared, so a break allocates nothing.
class GlassDestroyer final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(GlassDestroyer)

  public:
    /// Makes the shards (once). Called by the pane's element on chunk initialisation, or by the
    /// first break if that comes first.
    void Prepare();

    bool IsBroken() const { return _broken; }
    /// A bullet went through at `hitPoint` along `direction`.
    void BreakByShot(Engine::Vector3 hitPoint, Engine::Vector3 direction);
    /// A blast at `centre` reaching `radius`.
    void BreakByBlast(Engine::Vector3 centre, float radius);

    /// Shards this pane breaks into (the low-performance setting halves it).
    int PieceCount() const { return static_cast<int>(_pieces.size()); }
    int FlyingPieceCount() const;
    std::span<const Engine::Ref<GlassPiece>> Pieces() const { return _pieces; }
    /// Leaves every flying shard at most `seconds` to live.
    void HurryPieces(float seconds);
    /// Ages every flying shard by `seconds` on top of its own clock.
    void AdvancePieces(float seconds);

    /// The shard mesh: a right-triangle prism, legs of 1 along +X and +Y from the right angle,
    /// 1 thick along Z, centred on its centroid.
    static const Engine::Mesh& ShardMesh();

    bool WantsUpdates() const override { return false; }

  private:
    void Break(Engine::Vector3 focus, Engine::Vector3 direction, bool blast, float blastRadius);

    Engine::Ref<Engine::GameObject> _visual;
    Engine::Ref<Engine::MeshRenderer> _glassRenderer;
    Engine::Ref<Engine::ParticleSystem> _shatterEffect;
    /// Shards of an intact pane; about half with the low-performance setting. Rounded to even.
    int _piecesCount = 24;
    /// Seconds each shard lives, picked in this range.
    Engine::Vector2 _pieceLifeTime{1.1f, 1.8f};
    /// Speed of the shards at the hole along the bullet, in units per second; farther ones less.
    float _shotSpeed = 4.5f;
    /// Sideways burst at the hole.
    float _spreadSpeed = 1.6f;
    /// Speed of shards right beside a blast.
    float _explosionSpeed = 10.0f;
    /// Sparkles at the break (halved with the low-performance setting).
    int _shatterParticles = 24;

    bool _prepared = false;
    bool _broken = false;
    int _columns = 0;
    int _rows = 0;
    std::vector<Engine::Ref<GlassPiece>> _pieces;
};

} // namespace Game
