#pragma once

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

#include <cstdint>

namespace Engine
{

/// The shared seeded generator (xorshift128). One instance for the whole game; the level
/// generator reseeds it so a level is built the same way from the same seed.
class Random
{
  public:
    struct State
    {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        constexpr bool operator==(const State&) const = default;
    };

    static void InitState(int seed);
    static State GetState();
    static void SetState(State state);

    /// Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// Float in [min, max] (either order).
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float Value();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
    static Quaternion Rotation();

  private:
    static uint32_t NextUInt();
};

} // namespace Engine
