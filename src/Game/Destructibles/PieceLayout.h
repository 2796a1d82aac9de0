#pragma once

#include "Engine/Math/Vector3.h"

#include <cstdint>
#include <span>

namespace Game
{

/// A small generator of its own for break patterns, so breaking things never moves the shared
/// generator the level is built from.
class PieceRandom
{
  public:
    explicit PieceRandom(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    /// Seeded from a world position, so the same element breaks the same way every run.
    static PieceRandom FromPosition(Engine::Vector3 position, uint32_t salt);

    uint32_t Next();
    /// In [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// A direction, uniformly spread.
    Engine::Vector3 OnUnitSphere();

  private:
    uint32_t _state;
};

/// How a breakable divides itself.
struct PieceLayout
{
    /// The piece count with the low-performance setting applied (about half, at least `minimum`).
    static int EffectiveCount(int authoredCount, int minimum);

    /// Splits `cells` into columns x rows whose cells are as square as the width and height allow;
    /// columns * rows == cells.
    static void GridShape(int cells, float width, float height, int& columns, int& rows);

    /// Cuts [0, length] into `edges.size() - 1` spans: edges[0] = 0, edges.back() = length, the inner
    /// edges jittered by up to `jitter` of a span and drawn toward `focus` (a coordinate inside the
    /// range, or negative for none) so pieces come out smaller there.
    static void Split(float length, float focus, float jitter, PieceRandom& random, std::span<float> edges);
};

} // namespace Game
