/*
 * Produces numbers, points and rotations from one shared four-word state. Every draw goes through
 * NextUInt and advances that state, so restoring a saved state, or seeding again, repeats the
 * sequence for the same calls.
 */
#include "Engine/Core/Random.h"

#include <cmath>

namespace Engine
{
namespace
{
Random::State MakeState(uint32_t seed)
{
    // Spread the seed over the four words with the usual 32-bit multiplier sequence.
    Random::State s;
    s.s0 = seed;
    // The added 1 keeps the state from being all zero, even for seed 0; xorshift would never leave
    // that state.
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

Random::State& Current()
{
    static Random::State state = MakeState(0x5EEDu);
    return state;
}
} // namespace

void Random::InitState(int seed)
{
    Current() = MakeState(static_cast<uint32_t>(seed));
}

Random::State Random::GetState()
{
    return Current();
}

void Random::SetState(State state)
{
    Current() = state;
}

uint32_t Random::NextUInt()
{
    State& s = Current();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    // The words move down one place, and the new word is both stored last and returned.
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    // Widened to 64 bits because the span of two ints can exceed an int. For Range(3, 7) the span
    // is 4, and a draw of 10 gives 3 + 10 % 4 = 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

float Random::Value()
{
    // 23 bits of mantissa give an evenly spaced value; both ends are reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

Vector3 Random::InsideUnitSphere()
{
    // Points from the cube are redrawn until one lies in the sphere, about two tries on average,
    // so the number of draws varies.
    for (;;)
    {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f)
            return v;
    }
}

Vector3 Random::OnUnitSphere()
{
    for (;;)
    {
        Vector3 v = InsideUnitSphere();
        float m = v.SqrMagnitude();
        // Points too near the centre are redrawn, as dividing by a tiny length would be inaccurate
        // or divide by zero.
        if (m > 1e-6f)
            return v / std::sqrt(m);
    }
}

Vector2 Random::InsideUnitCircle()
{
    for (;;)
    {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f)
            return v;
    }
}

Quaternion Random::Rotation()
{
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

} // namespace Engine
