// Frame cost and heap allocations per frame for a scene of many objects, each with a behaviour
// and a running tween: the steady state of the engine's per-frame paths.
#include "AllocationCounter.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <string>

namespace FrameBench
{
using namespace Engine;

class Spinner : public Component
{
  public:
    void Update() override { GetTransform().Rotate({0.0f, 90.0f * Time::DeltaTime(), 0.0f}); }
};

Routine Ticker(int& ticks)
{
    for (;;)
    {
        ++ticks;
        co_await NextFrame{};
    }
}

void BuildScene(int objects, int& ticks)
{
    Transform& root = GameObject::Create("Root").GetTransform();
    for (int i = 0; i < objects; ++i)
    {
        GameObject& go = GameObject::Create("Obj" + std::to_string(i), &root);
        go.GetTransform().SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0.0f});
        go.AddComponent<Spinner>();
        Tweens::LocalMove(go.GetTransform(), go.GetTransform().LocalPosition() + Vector3{0.0f, 1.0f, 0.0f}, 1.0f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        if (i % 10 == 0)
            go.GetComponent<Spinner>()->StartRoutine(Ticker(ticks));
    }
}

void BM_FrameWithTweenedObjects(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    ApplicationOptions options;
    options.startScene = "Bench";
    Application app(options);
    SceneManager::RegisterScene("Bench", [](Scene&, const std::string&) {});
    app.Boot();
    int ticks = 0;
    BuildScene(objects, ticks);
    for (int i = 0; i < 120; ++i) // warm up: lists reach their steady size
        app.RunFrame();

    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        Bench::AllocationCounter::Start();
        app.RunFrame();
        allocations += Bench::AllocationCounter::Stop();
        // A preference write every frame is part of the steady state too.
        Prefs::SetInt("bench.frame", static_cast<int>(frames));
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["objects"] = objects;
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_FrameWithTweenedObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace FrameBench

BENCHMARK_MAIN();
