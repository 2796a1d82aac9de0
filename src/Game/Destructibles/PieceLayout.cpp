/*
 * Supplies repeatable randomness and the arithmetic for cutting a panel into pieces. PieceRandom
 * turns a position and a salt into a stream of draws; GridShape factors a piece count into a grid,
 * and Split takes draws from that stream to place the cuts along one axis. Each draw moves the
 * state, so the order of calls is part of the pattern.
 */
#include "Game/Destructibles/PieceLayout.h"

#include "Engine/Math/Mathf.h"
#include "GlobalSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Game
{

PieceRandom PieceRandom::FromPosition(Engine::Vector3 position, uint32_t salt)
{
    // An FNV-1a style hash taking a whole 32-bit word per step; different salts give one position
    // separate patterns.
    uint32_t h = 2166136261u ^ salt;
    const float values[3] = {position.x, position.y, position.z};
    for (float v : values)
    {
        // Millimetre grid: tiny float noise in placement must not change the pattern.
        const auto q = static_cast<int32_t>(std::lround(v * 1000.0f));
        uint32_t bits = 0;
        std::memcpy(&bits, &q, sizeof bits);
        h = (h ^ bits) * 16777619u;
    }
    return PieceRandom(h);
}

uint32_t PieceRandom::Next()
{
    // Xorshift would stay at zero for good, which is why the constructor replaces a zero seed.
    uint32_t x = _state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _state = x;
    return x;
}

Engine::Vector3 PieceRandom::OnUnitSphere()
{
    // Equal steps in z cover equal areas of a sphere, so a uniform z and angle do not crowd the
    // poles.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Engine::Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

int PieceLayout::EffectiveCount(int authoredCount, int minimum)
{
    const int count = GlobalSettings::PerformanceHalfPieces ? authoredCount / 2 : authoredCount;
    return std::max(minimum, count);
}

void PieceLayout::GridShape(int cells, float width, float height, int& columns, int& rows)
{
    cells = std::max(1, cells);
    // The row count that would make cells square: 12 cells on 2 x 2.6 give 3.95, so 4 rows and 3
    // columns. A prime count can only become a single row or column.
    const float ideal = std::sqrt(static_cast<float>(cells) * height / std::max(width, 1e-3f));
    rows = 1;
    for (int r = 1; r <= cells; ++r)
        if (cells % r == 0 && std::abs(static_cast<float>(r) - ideal) < std::abs(static_cast<float>(rows) - ideal))
            rows = r;
    columns = cells / rows;
}

void PieceLayout::Split(float length, float focus, float jitter, PieceRandom& random, std::span<float> edges)
{
    const int spans = static_cast<int>(edges.size()) - 1;
    if (spans < 1)
        return;
    const float step = length / static_cast<float>(spans);
    for (int i = 0; i <= spans; ++i)
    {
        float edge = step * static_cast<float>(i);
        if (i > 0 && i < spans)
        {
            edge += random.Range(-jitter, jitter) * step;
            // Pull inner edges toward the focus so the pieces near it come out smaller.
            if (focus >= 0.0f)
                edge += (focus - edge) * 0.35f * std::exp(-std::abs(focus - edge) / std::max(step, 1e-3f));
        }
        edges[static_cast<size_t>(i)] = edge;
    }
    // Keep every span at least a sliver wide and in order.
    const float minSpan = step * 0.2f;
    // The upper limit reserves a sliver for each span still to come, so the lower limit cannot
    // pass it.
    for (int i = 1; i < spans; ++i)
        edges[static_cast<size_t>(i)] =
            std::clamp(edges[static_cast<size_t>(i)], edges[static_cast<size_t>(i - 1)] + minSpan,
                       length - minSpan * static_cast<float>(spans - i));
}

} // namespace Game
