/*
 * Breaks a pane into a grid of cells, cuts each cell into two triangles and launches one
 * ready-made GlassPiece per triangle. Prepare fixes the grid and creates the inactive pieces;
 * Break hides the pane, places the cell edges with regard to the hit point and gives each piece
 * its place, size and velocity. Shots and blasts share Break, which works once per pane. After
 * launch the pieces move themselves, and all of them use one prism mesh stretched to fit.
 */
#include "Game/Destructibles/GlassDestroyer.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Meshes.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Destructibles/GlassPiece.h"
#include "Game/Destructibles/PieceLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace Game
{

SPIRE_COMPONENT(GlassDestroyer, _visual, _glassRenderer, _shatterEffect, _piecesCount, _pieceLifeTime, _shotSpeed,
                _spreadSpeed, _explosionSpeed, _shatterParticles)

namespace
{
// Counts edges, not cells: a row of n cells has n + 1 edges, so the grid can be at most 15 cells
// each way.
constexpr int MaxGlassSpans = 16;

std::shared_ptr<const Engine::Mesh> BuildShardMesh()
{
    const float third = 1.0f / 3.0f;
    // The corners average to zero (in x: -1/3 + 2/3 - 1/3), which puts the centroid at the origin.
    // Shards can then be placed by their centroid and spin about it.
    const Engine::Vector3 corners[3] = {
        {-third, -third, 0.0f}, {2.0f * third, -third, 0.0f}, {-third, 2.0f * third, 0.0f}};
    std::vector<Engine::MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Every face keeps its own corners; the winding is fixed up so each faces away from the centroid.
    auto face = [&](std::initializer_list<Engine::Vector3> points) {
        const auto base = static_cast<uint32_t>(vertices.size());
        Engine::Vector3 centre{};
        for (Engine::Vector3 p : points)
        {
            Engine::MeshVertex v;
            v.position = p;
            vertices.push_back(v);
            centre += p;
        }
        centre /= static_cast<float>(points.size());
        // Fans the face out from its first corner, so a quad becomes triangles 0-1-2 and 0-2-3. As
        // the prism is centred on the origin, the face's centre also points outward and shows
        // whether the winding must be swapped.
        for (uint32_t i = 1; i + 1 < points.size(); ++i)
        {
            uint32_t a = base, b = base + i, c = base + i + 1;
            const Engine::Vector3 n = Engine::Vector3::Cross(vertices[b].position - vertices[a].position,
                                                             vertices[c].position - vertices[a].position);
            if (Engine::Vector3::Dot(n, centre) < 0.0f)
                std::swap(b, c);
            indices.insert(indices.end(), {a, b, c});
        }
        for (uint32_t i = base; i < vertices.size(); ++i)
            vertices[i].normal = centre.Normalized();
    };
    const Engine::Vector3 front{0.0f, 0.0f, -0.5f};
    const Engine::Vector3 back{0.0f, 0.0f, 0.5f};
    face({corners[0] + front, corners[1] + front, corners[2] + front});
    face({corners[0] + back, corners[1] + back, corners[2] + back});
    for (int i = 0; i < 3; ++i)
    {
        const Engine::Vector3 a = corners[i], b = corners[(i + 1) % 3];
        face({a + front, b + front, b + back, a + back});
    }
    return std::make_shared<const Engine::Mesh>("GlassShard", std::move(vertices), std::move(indices));
}

/// Quarter turns about the pane's normal; which sign turns +X onto +Y is read off the math library.
Engine::Quaternion QuarterTurn(int quarters)
{
    static const float sign =
        (Engine::Quaternion::AngleAxis(90.0f, Engine::Vector3::Forward()) * Engine::Vector3::Right()).y > 0.0f ? 1.0f
                                                                                                               : -1.0f;
    return Engine::Quaternion::AngleAxis(sign * 90.0f * static_cast<float>(quarters), Engine::Vector3::Forward());
}

// One triangle of a cell, in pane coordinates from the bottom-left corner. The legs follow the
// mesh's own axes, so after an odd number of quarter turns x holds the cell's height and y its
// width.
struct Shard
{
    Engine::Vector2 centroid;
    Engine::Vector2 legs; // along the mesh's X and Y legs
    int quarters = 0;
};

/// The two triangles of a cell, cut along one of its diagonals.
void CutCell(float x0, float y0, float x1, float y1, bool otherDiagonal, Shard& a, Shard& b)
{
    // A right triangle's centroid lies a third of each leg in from the right angle. A cell from
    // (0, 0) to (0.6, 0.3) cut the first way gives centroids (0.2, 0.1) and (0.4, 0.2).
    const float w = x1 - x0, h = y1 - y0;
    if (!otherDiagonal)
    {
        a = {{x0 + w / 3.0f, y0 + h / 3.0f}, {w, h}, 0}; // right angle bottom-left
        b = {{x1 - w / 3.0f, y1 - h / 3.0f}, {w, h}, 2}; // top-right
    }
    else
    {
        a = {{x1 - w / 3.0f, y0 + h / 3.0f}, {h, w}, 1}; // bottom-right
        b = {{x0 + w / 3.0f, y1 - h / 3.0f}, {h, w}, 3}; // top-left
    }
}
} // namespace

const Engine::Mesh& GlassDestroyer::ShardMesh()
{
    // Looked up or registered once and then kept for all panes; a mesh already registered under
    // this name is reused.
    static const Engine::Mesh* mesh = [] {
        if (const Engine::Mesh* found = Engine::Meshes::Find("GlassShard"))
            return found;
        Engine::Meshes::Register(BuildShardMesh());
        return Engine::Meshes::Find("GlassShard");
    }();
    return *mesh;
}

void GlassDestroyer::Prepare()
{
    if (_prepared)
        return;
    _prepared = true;

    const auto* box = GetComponent<Engine::BoxCollider>();
    const Engine::Vector3 size = box ? box->Size() : Engine::Vector3{2.0f, 2.6f, 0.06f};
    // Each cell yields two shards, so an effective count of 24 makes 12 cells.
    int cells = PieceLayout::EffectiveCount(_piecesCount, 2) / 2;
    cells = std::min(cells, (MaxGlassSpans - 1) * (MaxGlassSpans - 1));
    PieceLayout::GridShape(cells, size.x, size.y, _columns, _rows);
    // The cap on the total does not bound each side: 30 by 2 is within 225 cells but would overrun
    // the edge arrays in Break.
    _columns = std::min(_columns, MaxGlassSpans - 1);
    _rows = std::min(_rows, MaxGlassSpans - 1);

    Engine::Material material;
    material.color = {0.56f, 0.8f, 0.95f, 0.4f};
    material.transparent = true;
    if (const Engine::MeshRenderer* glass = _glassRenderer.Get())
        material = glass->GetMaterial();
    // Set on this local copy, leaving the pane's own material alone. Tumbling shards show both of
    // their sides.
    material.doubleSided = true;

    const Engine::Mesh& mesh = ShardMesh();
    const int count = _columns * _rows * 2;
    _pieces.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        Engine::GameObject& go = Engine::GameObject::Create("Shard", &GetTransform());
        // Shards wait switched off until GlassPiece::Fly activates them. They are children of the
        // pane, which is why Fly has to divide out the parent's scale.
        go.SetActive(false);
        go.SetLayer(GetGameObject().Layer());
        auto& renderer = go.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(&mesh);
        renderer.SetMaterial(material);
        renderer.SetCastShadows(false);
        _pieces.emplace_back(&go.AddComponent<GlassPiece>());
    }
}

int GlassDestroyer::FlyingPieceCount() const
{
    int flying = 0;
    for (const Engine::Ref<GlassPiece>& piece : _pieces)
        if (const GlassPiece* p = piece.Get(); p && p->IsFlying())
            ++flying;
    return flying;
}

void GlassDestroyer::HurryPieces(float seconds)
{
    for (const Engine::Ref<GlassPiece>& piece : _pieces)
        if (GlassPiece* p = piece.Get())
            p->Hurry(seconds);
}

void GlassDestroyer::AdvancePieces(float seconds)
{
    for (const Engine::Ref<GlassPiece>& piece : _pieces)
        if (GlassPiece* p = piece.Get())
            p->Advance(seconds);
}

void GlassDestroyer::BreakByShot(Engine::Vector3 hitPoint, Engine::Vector3 direction)
{
    Break(hitPoint, direction, false, 0.0f);
}

// A blast has no single direction; the zero vector is never used for its velocities, which point
// away from the centre.
void GlassDestroyer::BreakByBlast(Engine::Vector3 centre, float radius)
{
    Break(centre, Engine::Vector3::Zero(), true, radius);
}

void GlassDestroyer::Break(Engine::Vector3 focus, Engine::Vector3 direction, bool blast, float blastRadius)
{
    // Only the first break counts, because the pieces are launched once and not collected again.
    if (_broken)
        return;
    Prepare();
    _broken = true;

    Engine::Transform& root = GetTransform();
    auto* box = GetComponent<Engine::BoxCollider>();
    const Engine::Vector3 center = box ? box->Center() : Engine::Vector3{0.0f, 1.3f, 0.0f};
    const Engine::Vector3 size = box ? box->Size() : Engine::Vector3{2.0f, 2.6f, 0.06f};
    // The pane's lowest point in world space becomes the floor for the shards; without a collider
    // the object's own height serves.
    const float floorY = box ? box->Bounds().Min().y : root.Position().y;
    if (box)
        box->SetEnabled(false);
    if (Engine::GameObject* visual = _visual.Get())
        visual->SetActive(false);

    // Where the pane gives way, in its own plane, measured from its bottom-left corner.
    const Engine::Vector3 corner = center - Engine::Vector3{size.x, size.y, 0.0f} * 0.5f;
    // Brings the focus into the pane's plane and clamps it to the glass, since a blast can lie
    // well outside. On a pane 2 wide, a blast 3 to the right of the centre gives x = 4, clamped to
    // 2.
    Engine::Vector3 local = root.InverseTransformPoint(focus) - corner;
    local.x = std::clamp(local.x, 0.0f, size.x);
    local.y = std::clamp(local.y, 0.0f, size.y);
    const Engine::Vector3 hole = root.TransformPoint(corner + Engine::Vector3{local.x, local.y, size.z * 0.5f});

    // Every random choice of this break draws from this one generator, so adding or moving a draw
    // changes the shards that follow.
    PieceRandom random = PieceRandom::FromPosition(root.Position(), 0x61A55u);
    std::array<float, MaxGlassSpans> columnEdges{};
    std::array<float, MaxGlassSpans> rowEdges{};
    // One edge more than cells: 4 columns need 5 edges, and the loop below reads c + 1.
    const std::span<float> columns(columnEdges.data(), static_cast<size_t>(_columns + 1));
    const std::span<float> rows(rowEdges.data(), static_cast<size_t>(_rows + 1));
    PieceLayout::Split(size.x, local.x, 0.3f, random, columns);
    PieceLayout::Split(size.y, local.y, 0.3f, random, rows);

    const Engine::Quaternion rootRotation = root.Rotation();
    const Engine::Vector3 scale = root.LossyScale();
    const Engine::Vector3 normal = root.Forward();
    Engine::Vector3 along = direction.SqrMagnitude() > 1e-6f ? direction.Normalized() : normal;
    Engine::Color color = {0.56f, 0.8f, 0.95f, 0.4f};
    if (const Engine::MeshRenderer* glass = _glassRenderer.Get())
        color = glass->GetMaterial().color;

    size_t next = 0;
    for (int r = 0; r < _rows; ++r)
        for (int c = 0; c < _columns; ++c)
        {
            Shard shards[2];
            CutCell(columns[static_cast<size_t>(c)], rows[static_cast<size_t>(r)], columns[static_cast<size_t>(c + 1)],
                    rows[static_cast<size_t>(r + 1)], random.Value() < 0.5f, shards[0], shards[1]);
            for (const Shard& shard : shards)
            {
                // The loop visits as many triangles as Prepare made pieces. A piece that no longer
                // exists is skipped, leaving the others their places.
                GlassPiece* piece = next < _pieces.size() ? _pieces[next++].Get() : nullptr;
                if (!piece)
                    continue;
                GlassPiece::Launch launch;
                launch.position =
                    root.TransformPoint(corner + Engine::Vector3{shard.centroid.x, shard.centroid.y, size.z * 0.5f});
                launch.rotation = rootRotation * QuarterTurn(shard.quarters);
                const bool turned = shard.quarters % 2 != 0;
                // Launch sizes are in world units along the mesh's axes. After an odd quarter turn
                // the mesh's X leg runs along the pane's Y, so it takes scale.y: legs (0.3, 0.6)
                // under scale (2, 1) become (0.3, 1.2).
                launch.size = {shard.legs.x * (turned ? scale.y : scale.x), shard.legs.y * (turned ? scale.x : scale.y),
                               size.z * scale.z};
                launch.lifeTime = random.Range(_pieceLifeTime.x, _pieceLifeTime.y);
                launch.floorY = floorY;
                launch.color = color;
                launch.spinAxis = random.OnUnitSphere();

                // Blast shards fly from the true centre, even off the pane; shot shards spread
                // from the clamped hole. A shard right on that point has no direction of its own
                // and takes the pane's normal.
                const Engine::Vector3 offset = launch.position - (blast ? focus : hole);
                const float distance = offset.Magnitude();
                const Engine::Vector3 away = distance > 1e-4f ? offset / distance : normal;
                if (blast)
                {
                    // Reach extends half as far again as the radius, so shards at its edge still
                    // get a push. With radius 4 and distance 4, falloff is 1 - 4/6 = 0.33 and the
                    // speed factor 0.53; past 6 it stays at 0.3.
                    const float reach = std::max(blastRadius, 0.5f) * 1.5f;
                    const float falloff = Engine::Mathf::Clamp01(1.0f - distance / reach);
                    launch.velocity = away * (_explosionSpeed * (0.3f + 0.7f * falloff) * random.Range(0.8f, 1.2f)) +
                                      Engine::Vector3::Up() * random.Range(0.5f, 2.0f);
                    launch.spinSpeed = random.Range(360.0f, 900.0f);
                }
                else
                {
                    // Shards by the hole are punched through with the bullet and burst sideways;
                    // the rest of the pane mostly drops.
                    const float near = std::exp(-distance / 0.6f);
                    // near is 1 at the hole, about 0.37 at 0.6 units and under 0.01 at 3, so the
                    // default forward speed of 4.5 drops to about 2.1 and then 0.7 before the
                    // random factor. Projecting keeps the burst within the pane's plane.
                    const Engine::Vector3 sideways = Engine::Vector3::ProjectOnPlane(away, normal);
                    launch.velocity = along * (_shotSpeed * (0.15f + 0.85f * near) * random.Range(0.7f, 1.3f)) +
                                      sideways * (_spreadSpeed * near * random.Range(0.5f, 1.2f)) +
                                      random.OnUnitSphere() * 0.35f;
                    launch.spinSpeed = random.Range(120.0f, 480.0f) * (0.5f + near);
                }
                piece->Fly(launch);
            }
        }

    if (Engine::ParticleSystem* effect = _shatterEffect.Get())
    {
        effect->GetTransform().SetPosition(hole);
        effect->Emit(PieceLayout::EffectiveCount(_shatterParticles, 1));
    }
}

} // namespace Game
