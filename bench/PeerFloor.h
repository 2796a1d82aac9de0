#pragma once
// The peers' floor workload (/work/shared/peers/floor-bench): its constants, its generator and its
// percentiles, shared by the benchmarks that run it through the engine's physics and through the
// whole game frame.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace Bench::PeerFloor
{

constexpr uint64_t kSeed = 20240601;
constexpr int kWarmup = 60;
constexpr int kTicks = 600;
constexpr int kRagdolls = 20;
constexpr int kRays = 50;
constexpr int kOverlaps = 5;
constexpr float kRayLength = 40.0f;
constexpr float kSphereRadius = 4.0f;
constexpr int kMaxResults = 500;
constexpr int kRedropEvery = 30;
constexpr double kCameraRadius = 30.0;
constexpr double kCameraHeight = 12.0;
constexpr double kPi = 3.14159265358979323846;

/// The peers' 31-bit generator: the same numbers in the same order place the walls, the drops and
/// every query target where theirs are.
struct Lcg
{
    uint64_t s = kSeed;
    double Next()
    {
        s = (s * 1103515245ULL + 12345ULL) & 0x7FFFFFFFULL;
        return static_cast<double>(s) / 2147483648.0;
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }
};

inline double UsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::micro>(b - a).count();
}

struct Stats
{
    double p50 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
    double mean = 0.0;
};

/// Nearest rank, with the peers' index arithmetic.
inline Stats StatsOf(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    double sum = 0.0;
    for (double x : v)
        sum += x;
    return {v[(n * 50 + 99) / 100 - 1], v[(n * 99 + 99) / 100 - 1], v[n - 1], sum / static_cast<double>(n)};
}

} // namespace Bench::PeerFloor
