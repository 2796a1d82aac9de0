/*
 * Swaps a standing panel for ready-made rigid blocks when shots or a blast break it. Prepare cuts
 * the blocks from the box collider's size with a position-seeded pattern and keeps them inactive.
 * Shoot counts hits and Explode tests reach, both only while enabled and unbroken, and both lead
 * to Break, which hides the wall, sets the blocks moving and drops the attached decor. After
 * Disable, UpdateDisable shrinks the blocks away. _blocks and _blockScales are parallel, so an
 * index must mean the same block in both.
 */
#include "Game/Destructibles/WallDestroyer.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Destructibles/PieceLayout.h"
#include "Game/Destructibles/WallDecor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Game
{

SPIRE_COMPONENT(WallDestroyer, _visual, _wallRenderer, _chipEffect, _dustEffect, _piecesCount, _piecesMass,
                _hitsToBreak, _explosionSpeed, _shotSpeed, _chipParticles, _dustParticles)

namespace
{
// Length of the edge buffers. Cutting n spans takes n + 1 edges, so rows and columns stop at 15.
constexpr int MaxWallSpans = 16;
// A hair of gap between blocks so they do not start out pressed into each other.
constexpr float BlockFill = 0.97f;
// Switch-off after the chunk is left: the blocks lie still for a moment, then shrink away.
constexpr float SinkStart = 0.5f;
constexpr float SinkEnd = 1.7f;
} // namespace

void WallDestroyer::Init()
{
    Prepare();
}

void WallDestroyer::Prepare()
{
    if (_prepared)
        return;
    _prepared = true;

    const auto* box = GetComponent<Engine::BoxCollider>();
    // Without a box, a default panel is used whose centre sits at half its height, so it stands on
    // the object's origin.
    const Engine::Vector3 center = box ? box->Center() : Engine::Vector3{0.0f, 1.3f, 0.0f};
    const Engine::Vector3 size = box ? box->Size() : Engine::Vector3{2.0f, 2.6f, 0.25f};
    int columns = 1, rows = 1;
    // The default 12 blocks on a 2 x 2.6 panel make 4 rows of 3; halved to 6 they make 3 rows of
    // 2.
    PieceLayout::GridShape(PieceLayout::EffectiveCount(_piecesCount, 2), size.x, size.y, columns, rows);
    // The cap makes blocks wider rather than leaving a hole, since Split still covers the full
    // length: 17 in one row become 15.
    columns = std::min(columns, MaxWallSpans - 1);
    rows = std::min(rows, MaxWallSpans - 1);

    Engine::Material material;
    material.color = {0.85f, 0.81f, 0.76f, 1.0f};
    // Blocks take the wall's own material when there is a renderer, so the swap does not change
    // the look.
    if (const Engine::MeshRenderer* wall = _wallRenderer.Get())
        material = wall->GetMaterial();

    // The row edges are drawn first, then the joints of each row in turn; changing that order
    // changes the pattern of every wall.
    PieceRandom random = PieceRandom::FromPosition(GetTransform().Position(), 0xB10C5u);
    std::array<float, MaxWallSpans> rowEdges{};
    std::array<float, MaxWallSpans> columnEdges{};
    const std::span<float> rowSpan(rowEdges.data(), static_cast<size_t>(rows + 1));
    const std::span<float> columnSpan(columnEdges.data(), static_cast<size_t>(columns + 1));
    PieceLayout::Split(size.y, -1.0f, 0.25f, random, rowSpan);

    // Split counts from 0, so its edges are added to the box's lowest corner, in the wall's local
    // space.
    const Engine::Vector3 corner = center - size * 0.5f;
    const float volume = std::max(size.x * size.y * size.z, 1e-4f);
    _blocks.reserve(static_cast<size_t>(rows * columns));
    _blockScales.reserve(static_cast<size_t>(rows * columns));
    for (int r = 0; r < rows; ++r)
    {
        // Every row is cut on its own, so the joints wander like brickwork.
        PieceLayout::Split(size.x, -1.0f, 0.4f, random, columnSpan);
        for (int c = 0; c < columns; ++c)
        {
            const float x0 = columnSpan[static_cast<size_t>(c)], x1 = columnSpan[static_cast<size_t>(c + 1)];
            const float y0 = rowSpan[static_cast<size_t>(r)], y1 = rowSpan[static_cast<size_t>(r + 1)];
            const Engine::Vector3 blockSize{x1 - x0, y1 - y0, size.z};

            Engine::GameObject& go = Engine::GameObject::Create("Block", &GetTransform());
            // Switched off before the collider and body are added, so they do not go live inside
            // the standing wall.
            go.SetActive(false);
            go.SetLayer(BlockLayer);
            Engine::Transform& t = go.GetTransform();
            t.SetLocalPosition(corner + Engine::Vector3{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, size.z * 0.5f});
            t.SetLocalScale(blockSize * BlockFill);
            auto& renderer = go.AddComponent<Engine::MeshRenderer>();
            renderer.SetMesh("Cube");
            renderer.SetMaterial(material);
            go.AddComponent<Engine::BoxCollider>();
            auto& body = go.AddComponent<Engine::Rigidbody>();
            // Each block's share follows its volume: twelve equal blocks of 30 kg weigh 2.5 each.
            // The floor of 0.2 can lift the total a little when there are many tiny blocks.
            body.SetMass(std::max(0.2f, _piecesMass * blockSize.x * blockSize.y * blockSize.z / volume));
            body.SetAngularDrag(0.3f);
            _blocks.emplace_back(&body);
            _blockScales.push_back(blockSize * BlockFill);
        }
    }
}

void WallDestroyer::AttachDecor(WallDecor& decor)
{
    for (const Engine::Ref<WallDecor>& d : _decor)
        if (d.Get() == &decor)
            return;
    _decor.emplace_back(&decor);
}

int WallDestroyer::ActivePieceCount() const
{
    int active = 0;
    // The Enabled test matters while sinking: those blocks are still visible, but UpdateDisable
    // has taken their bodies out of the simulation.
    for (const Engine::Ref<Engine::Rigidbody>& block : _blocks)
        if (const Engine::Rigidbody* b = block.Get(); b && b->GetGameObject().ActiveSelf() && b->Enabled())
            ++active;
    return active;
}

void WallDestroyer::Enable()
{
    _enabled = true;
}

bool WallDestroyer::Disable()
{
    _enabled = false;
    // With no block left in play there is nothing to sink, so no wind-down is asked for.
    if (!_broken || ActivePieceCount() == 0)
        return false;
    _disableTime = 0.0f;
    return true;
}

void WallDestroyer::UpdateDisable(float deltaTime)
{
    // Kept to recognise the one call that crosses SinkStart, for example from 0.48 to 0.51, where
    // the physics parts are switched off.
    const float before = _disableTime;
    _disableTime += deltaTime;
    if (_disableTime < SinkStart)
        return;
    // Runs from 0 to 1 over 1.2 seconds: at 1.1 seconds it is 0.5 and the blocks are at half size.
    const float t = Engine::Mathf::Clamp01((_disableTime - SinkStart) / (SinkEnd - SinkStart));
    for (size_t i = 0; i < _blocks.size(); ++i)
    {
        Engine::Rigidbody* body = _blocks[i].Get();
        if (!body || !body->GetGameObject().ActiveSelf())
            continue;
        Engine::GameObject& go = body->GetGameObject();
        if (before < SinkStart)
        {
            // Out of the simulation from here on: only the picture shrinks.
            if (auto* collider = go.GetComponent<Engine::BoxCollider>())
                collider->SetEnabled(false);
            body->SetEnabled(false);
        }
        if (t >= 1.0f)
            go.SetActive(false);
        else
            go.GetTransform().SetLocalScale(_blockScales[i] * (1.0f - t));
    }
}

void WallDestroyer::Shoot(float, Engine::Vector3 hitPoint, Engine::Vector3 direction)
{
    if (!_enabled || _broken)
        return;
    ++_hits;
    if (Engine::ParticleSystem* chips = _chipEffect.Get(); chips && direction.SqrMagnitude() > 1e-6f)
    {
        chips->GetTransform().SetPositionAndRotation(hitPoint, Engine::Quaternion::LookRotation(-direction));
        chips->Emit(PieceLayout::EffectiveCount(_chipParticles, 1));
    }
    // By default the sixth shot knocks the wall out, after its own chips have been emitted.
    if (_hitsToBreak > 0 && _hits >= _hitsToBreak)
        Break(hitPoint, direction.Normalized(), false, 0.0f);
}

void WallDestroyer::Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float, float)
{
    if (!_enabled || _broken)
        return;
    // Reach is tested against the nearest point of the box, so a blast beside one end of a long
    // wall still breaks all of it.
    if (const auto* collider = GetComponent<Engine::BoxCollider>())
        if (collider->Bounds().SqrDistance(explosionPosition) > effectiveRadius * effectiveRadius)
            return;
    Break(explosionPosition, Engine::Vector3::Zero(), true, effectiveRadius);
}

void WallDestroyer::Break(Engine::Vector3 origin, Engine::Vector3 push, bool blast, float reach)
{
    Prepare();
    _broken = true;
    auto* box = GetComponent<Engine::BoxCollider>();
    // Must go before the blocks are activated, or they would start inside this collider and be
    // forced apart.
    if (box)
        box->SetEnabled(false);
    if (Engine::GameObject* visual = _visual.Get())
        visual->SetActive(false);

    // A salt of its own keeps the velocities independent of the cut pattern, while the same wall
    // still bursts alike each time.
    PieceRandom random = PieceRandom::FromPosition(GetTransform().Position(), 0xD0057u);
    for (const Engine::Ref<Engine::Rigidbody>& block : _blocks)
    {
        Engine::Rigidbody* body = block.Get();
        if (!body)
            continue;
        body->GetGameObject().SetActive(true);
        const Engine::Vector3 offset = body->GetTransform().Position() - origin;
        const float distance = offset.Magnitude();
        // A block sitting right on the origin has no direction of its own and goes up, which also
        // avoids dividing by zero.
        const Engine::Vector3 away = distance > 1e-4f ? offset / distance : Engine::Vector3::Up();
        Engine::Vector3 velocity;
        if (blast)
        {
            // Fades to zero at one and a half times the reach, but 35% of the speed remains beyond
            // that. With a reach of 4 and a distance of 3 it is 0.5, so the default 7 becomes
            // about 4.7 before the random factor.
            const float falloff = Engine::Mathf::Clamp01(1.0f - distance / (std::max(reach, 0.5f) * 1.5f));
            velocity = away * (_explosionSpeed * (0.35f + 0.65f * falloff) * random.Range(0.8f, 1.2f)) +
                       Engine::Vector3::Up() * random.Range(0.5f, 1.5f);
        }
        else
        {
            // Knocked out by the last shot: the blocks by the hole go with the bullet, the rest slump.
            const float near = std::exp(-distance / 0.8f);
            // At the hole the push is the full 3.5 by default; 0.8 away, near is 0.37 and it falls
            // to about 1.7. The small random part keeps far blocks from moving in step.
            velocity =
                push * (_shotSpeed * (0.2f + 0.8f * near) * random.Range(0.7f, 1.3f)) + random.OnUnitSphere() * 0.3f;
        }
        body->SetVelocity(velocity);
        body->SetAngularVelocity(random.OnUnitSphere() * random.Range(1.0f, 5.0f));
    }

    if (Engine::ParticleSystem* dust = _dustEffect.Get())
    {
        if (box)
            dust->GetTransform().SetPosition(box->Bounds().center);
        dust->Emit(PieceLayout::EffectiveCount(_dustParticles, 1));
    }
    // Decor may have been destroyed since it was attached, so each reference is checked. The blast
    // flag decides whether it is thrown or just let go.
    for (const Engine::Ref<WallDecor>& decor : _decor)
        if (WallDecor* d = decor.Get())
            d->DropFromWall(origin, blast);
}

} // namespace Game
