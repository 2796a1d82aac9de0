// Breakable chunk elements: what a chunk's worth of them costs when the level is built (instantiate,
// then the chunk's initialisation, which makes the shards and blocks), and what a break costs,
// with the heap allocations each makes.
#include "AllocationCounter.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Game/Destructibles/ActivatedGlass.h"
#include "Game/Destructibles/WallDestroyer.h"
#include "Game/IActivatedElement.h"
#include "Game/IExplosionTarget.h"
#include "Game/PatternController.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace DestructiblesBench
{
using namespace Engine;

// One element of the test chunk: a prefab name under Prefabs/Destructibles/, where it goes, and
// its turn about the Y axis in degrees.
struct Placement
{
    const char* prefab;
    Vector3 position;
    float yaw;
};

// About what a busy tower floor holds: a glass front, two breakable walls with decor, cover and props.
const Placement kChunk[] = {
    {"GlassPane", {-5, 0.4f, 6.5f}, 0},
    {"GlassPane", {-3, 0.4f, 6.5f}, 0},
    {"GlassPane", {-1, 0.4f, 6.5f}, 0},
    {"GlassPane", {1, 0.4f, 6.5f}, 0},
    {"GlassPaneWide", {3.5f, 0.4f, 6.5f}, 0},
    {"GlassPaneWide", {-6.5f, 0.4f, 3}, 90},
    {"GlassPane", {6.5f, 0.4f, 2}, 90},
    {"GlassPane", {6.5f, 0.4f, 0}, 90},
    {"WallPanel", {-4, 0.4f, -3}, 0},
    {"WallPanel", {4, 0.4f, -3}, 0},
    {"WallDecorFrame", {-4, 2.0f, -2.875f}, 0},
    {"WallDecorFrame", {4, 2.0f, -2.875f}, 0},
    {"Sandbags", {-2, 0.4f, 4}, 0},
    {"Sandbags", {2, 0.4f, 4}, 0},
    {"Crate", {-3, 0.4f, 1}, 10},
    {"Crate", {3, 0.4f, 1}, -20},
    {"Crate", {3, 1.3f, 1}, 15},
    {"Chair", {0, 0.4f, 2}, 30},
    {"Chair", {-1, 0.4f, -1}, 200},
    {"BottleTable", {1, 0.4f, -1}, 0},
    {"Mannequin", {5, 0.4f, 4}, 180},
};

// Owns the booted application and the loaded prefabs that the benchmarks share. Loading happens
// once in the constructor, so it stays out of the timed loops.
struct ChunkBench
{
    std::unique_ptr<Application> app;
    // Runs parallel to kChunk, repeated names included: prefabs[i] belongs to kChunk[i]. Entry 0
    // must stay a GlassPane, because BM_BreakGlassPane takes its pane from there.
    std::vector<std::shared_ptr<const Prefab>> prefabs;

    ChunkBench()
    {
        ApplicationOptions options;
        options.startScene = "DestructiblesBench";
        app = std::make_unique<Application>(options);
        // The callback adds nothing, so loading this scene also serves as the way to empty it. It
        // is registered before Boot because the options name it as the start scene.
        SceneManager::RegisterScene("DestructiblesBench", [](Scene&, const std::string&) {});
        app->Boot();
        for (const Placement& p : kChunk)
            prefabs.push_back(Resources::Load<Prefab>(std::string("Prefabs/Destructibles/") + p.prefab));
    }

    /// A chunk root with its floor slab and core, as a tower floor has, plus the elements.
    GameObject& BuildChunk() const
    {
        GameObject& root = GameObject::Create("Chunk");
        root.AddComponent<Game::PatternController>();
        GameObject& slab = GameObject::Create("Slab", &root.GetTransform());
        // Centred at 0.2 and 0.4 thick, the slab has its top at 0.4, the height at which most
        // elements of kChunk are placed.
        slab.GetTransform().SetLocalPosition({0, 0.2f, 0});
        slab.AddComponent<BoxCollider>().SetSize({14, 0.4f, 14});
        GameObject& core = GameObject::Create("Core", &root.GetTransform());
        // Half of the 4.6 height, so the core rises from 0.
        core.GetTransform().SetLocalPosition({0, 2.3f, 0});
        core.AddComponent<BoxCollider>().SetSize({5, 4.6f, 5});
        for (size_t i = 0; i < prefabs.size(); ++i)
            Instantiate(*prefabs[i], kChunk[i].position, Quaternion::Euler(0, kChunk[i].yaw, 0), &root.GetTransform());
        return root;
    }

    // Reloads the empty scene to drop what an iteration built. References and pointers obtained
    // from BuildChunk must not be used afterwards.
    void Clear() const { SceneManager::LoadSceneNow("DestructiblesBench"); }
};

// Built on the first call and kept until the process ends, so the application boots once. Since
// the scene is shared too, each benchmark clears it before the next one begins.
ChunkBench& Shared()
{
    static ChunkBench bench;
    return bench;
}

// Times BuildChunk alone, with its root, slab and core included; the clean-up runs with the clock
// paused.
void BM_InstantiateChunkElements(benchmark::State& state)
{
    ChunkBench& b = Shared();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&b.BuildChunk());
        state.PauseTiming();
        b.Clear();
        state.ResumeTiming();
    }
}

// Times and counts only SetRandomColor, the call that initialises the chunk. Building and clearing
// are done with the clock paused.
void BM_InitChunkElements(benchmark::State& state)
{
    ChunkBench& b = Shared();
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto& chunk = *b.BuildChunk().GetComponent<Game::PatternController>();
        state.ResumeTiming();
        // Counting starts after the clock resumes and stops before it pauses, so the counter
        // brackets just the measured call.
        Bench::AllocationCounter::Start();
        chunk.SetRandomColor();
        allocations += Bench::AllocationCounter::Stop();
        state.PauseTiming();
        b.Clear();
        state.ResumeTiming();
    }
    // kAvgIterations divides the total by the iteration count: 300 allocations over 10 iterations
    // are reported as 30.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

/// Shot through one pane: hide it, lay out and launch its shards.
void BM_BreakGlassPane(benchmark::State& state)
{
    ChunkBench& b = Shared();
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        GameObject& pane = Instantiate(*b.prefabs[0], Vector3{0, 0, 0}, Quaternion{});
        auto* glass = pane.GetComponent<Game::ActivatedGlass>();
        // The pane is initialised and enabled with the clock paused, so only the shot itself is
        // measured.
        glass->Init();
        glass->Enable();
        state.ResumeTiming();
        Bench::AllocationCounter::Start();
        glass->Shoot(20.0f, {0.2f, 1.1f, 0.0f}, {0, 0, 1});
        allocations += Bench::AllocationCounter::Stop();
        state.PauseTiming();
        b.Clear();
        state.ResumeTiming();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

/// One blast in the middle of an active chunk: breaks what is in reach and pushes the props.
void BM_BlastChunk(benchmark::State& state)
{
    ChunkBench& b = Shared();
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        GameObject& root = b.BuildChunk();
        auto* chunk = root.GetComponent<Game::PatternController>();
        chunk->SetRandomColor();
        // Both component lists are gathered before counting starts; otherwise the growth of these
        // vectors would show up in the blast's figures.
        std::vector<Game::IActivatedElement*> elements = root.GetComponentsInChildren<Game::IActivatedElement>(true);
        for (Game::IActivatedElement* e : elements)
            e->Enable();
        std::vector<Game::IExplosionTarget*> targets = root.GetComponentsInChildren<Game::IExplosionTarget>(true);
        state.ResumeTiming();
        Bench::AllocationCounter::Start();
        // Every target in the chunk gets the call, so the measured time includes those the blast
        // does not reach.
        for (Game::IExplosionTarget* t : targets)
            t->Explode({0, 1.0f, 2.0f}, 6.0f, 1000000.0f, 900.0f);
        allocations += Bench::AllocationCounter::Stop();
        state.PauseTiming();
        b.Clear();
        state.ResumeTiming();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

/// A frame of an active chunk right after a blast: every shard flying, every block and prop awake.
void BM_FrameAfterBlast(benchmark::State& state)
{
    // Unlike the other benchmarks, this one builds and blasts a single chunk before the loop. Each
    // iteration is then the next frame of the same scene, so the result is an average over
    // successive frames as the debris moves on, not a repeat of one frame.
    ChunkBench& b = Shared();
    GameObject& root = b.BuildChunk();
    root.GetComponent<Game::PatternController>()->SetRandomColor();
    for (Game::IActivatedElement* e : root.GetComponentsInChildren<Game::IActivatedElement>(true))
        e->Enable();
    for (Game::IExplosionTarget* t : root.GetComponentsInChildren<Game::IExplosionTarget>(true))
        t->Explode({0, 1.0f, 2.0f}, 6.0f, 1000000.0f, 900.0f);
    // The first frame after the blast runs untimed and uncounted, which keeps its one-off work out
    // of the average.
    b.app->RunFrame();
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        Bench::AllocationCounter::Start();
        b.app->RunFrame();
        allocations += Bench::AllocationCounter::Stop();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Only needed once, after the last frame, to leave an empty scene behind.
    b.Clear();
}
BENCHMARK(BM_InstantiateChunkElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitChunkElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BreakGlassPane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlastChunk)->Unit(benchmark::kMicrosecond);
// The count is fixed because the average depends on it: if the library chose a longer run, later
// frames, further from the blast, would weigh in. Changing 60 makes results incomparable with
// earlier ones.
BENCHMARK(BM_FrameAfterBlast)->Iterations(60)->Unit(benchmark::kMicrosecond);
} // namespace DestructiblesBench
