#pragma once

#include "Engine/Math/Geometry.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/RaycastHit.h"

#include <cstdint>
#include <span>

namespace Engine
{

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction
{
    /// Follow Physics::QueriesHitTriggers() (true unless changed).
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

/// The physics world as the game sees it: settings and queries. Queries see every pose set so far
/// this frame (moved transforms are pushed to the world before each query) and work with or
/// without a running Application. Layer masks are 32-bit sets of GameObject layers.
class Physics
{
  public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    /// World acceleration in units per second squared; (0, -9.81, 0) at start-up.
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

    /// The trigger rule of queries that pass QueryTriggerInteraction::UseGlobal; true at start-up.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Stops (or restores) contacts between bodies on the two layers. Queries are unaffected.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// Closest hit along the ray within maxDistance. A ray starting inside a collider does not hit it.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether anything is hit.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Hits along the ray written into `results`, one per collider, nearest first. When there are
    /// more than it holds, it keeps the nearest. Returns how many were written.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Colliders touching or inside the sphere, written into `results` (at most its size, in no
    /// particular order). Returns how many were written.
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Ray queries issued so far in this process (Raycast and RaycastNonAlloc), so benchmarks can
    /// set a game query beside the same number of plain rays.
    static uint64_t RayQueryCount();

    /// Pushes moved transforms and pending component changes to the world now (queries and steps
    /// do this themselves).
    static void SyncTransforms();
    /// Advances the world by `step` game seconds and raises the contact callbacks. The physics
    /// service calls it once per fixed step; call it yourself only when no Application runs.
    static void Simulate(float step);
};

} // namespace Engine
