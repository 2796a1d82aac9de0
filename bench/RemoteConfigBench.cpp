// Cost of reading a remote tuning value through the SDK's JSON record (some are read per shot),
// and of the time controller's frame step; both with their heap allocations.
#include "AllocationCounter.h"
#include "Engine/Core/Time.h"
#include "Game/Configs/JsonRemoteConfigSource.h"
#include "Game/Configs/OrbikGameConfig.h"
#include "Game/Timer.h"
#include "Generic/TimeController.h"
#include "RemoteConfigWrapper.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace RemoteConfigBench
{

// Measures a flag read once a JSON-backed source is in place. The document is filled from the
// local config, so the values match the local ones and the read path is what differs. The
// wrapper's state is global, which is why it is reset before the set-up and again after the loop.
void BM_RemoteConfigFlagRead(benchmark::State& state)
{
    RemoteConfigWrapper::Reset();
    // The source reaches this through a callback that returns a reference, so it has to outlive
    // the set-up. Static storage also lets the lambda name it without a capture.
    static Engine::Json document;
    document = RemoteConfigWrapper::LocalConfig();
    RemoteConfigWrapper::SetSource(std::make_unique<Game::Configs::JsonRemoteConfigSource>(
        []() -> const Engine::Json& { return document; },
        []() -> const Game::Configs::OrbikGameConfig& { return RemoteConfigWrapper::LocalConfig(); }));
    (void)RemoteConfigWrapper::ShotsHapticEnabled(); // the one conversion

    uint64_t allocations = 0;
    int64_t reads = 0;
    for (auto _ : state)
    {
        // Counting starts and stops inside the timed loop, so that small cost is part of each
        // reported time. DoNotOptimize keeps the compiler from dropping a read whose result is
        // unused.
        Bench::AllocationCounter::Start();
        benchmark::DoNotOptimize(RemoteConfigWrapper::ShotsHapticEnabled());
        allocations += Bench::AllocationCounter::Stop();
        ++reads;
    }
    state.counters["allocs_per_read"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(reads));
    RemoteConfigWrapper::Reset();
}
BENCHMARK(BM_RemoteConfigFlagRead)->Unit(benchmark::kNanosecond);

void BM_TimeControllerFrameStep(benchmark::State& state)
{
    Engine::Time::Reset();
    Game::Timer timer;
    Generic::TimeController controller;
    // A typical busy moment: two chunk scalers, an explosion and a kill camera.
    const int scaler = controller.AddRequest(0.8f, Generic::TimeController::Priority::Default);
    // Only the first request is updated later, so the ids of these three are not kept.
    controller.AddRequest(0.9f, Generic::TimeController::Priority::Default);
    controller.AddRequest(0.15f, Generic::TimeController::Priority::BombExplosion, 0.05f);
    controller.AddRequest(0.3f, Generic::TimeController::Priority::KillCamera);

    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        Bench::AllocationCounter::Start();
        // The value cycles from 0.5 to 0.599: frame 250 gives 0.5 + 0.001 * 50 = 0.55. Consecutive
        // frames never pass the same value, so each update brings a real change.
        controller.UpdateRequest(scaler, 0.5f + 0.001f * static_cast<float>(frames % 100));
        timer.Update();
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    controller.DeInit();
    timer.DeInit();
    Engine::Time::Reset();
}
BENCHMARK(BM_TimeControllerFrameStep)->Unit(benchmark::kNanosecond);

} // namespace RemoteConfigBench
