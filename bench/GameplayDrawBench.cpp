// The real gameplay frame drawn: the fight of GameplayBench (a level past the tutorials, every
// character on its feet) drawn offscreen at 540x960 by Mesa's software rasteriser, waiting for
// each frame to finish. Per-frame percentiles of the whole frame and of its drawing alone, and
// the heap allocations per drawn frame (the GL driver's included). With SPIRE_BENCH_PICTURES set
// to a folder, the first measured frame is also written there as fight_shadows_on.png / _off.png,
// the same frame in every run, to compare the picture before and after a change, and beside it
// fight_shadows_on_all.png / _off_all.png, that frame again with nothing left out as hidden.
#include "AllocationCounter.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/PixelImage.h"
#include "Engine/Render/RenderService.h"
#include "Engine/Render/RenderSettings.h"
#include "GameplayFight.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace GameplayDrawBench
{
using namespace Engine;

double Percentile(std::vector<double>& samples, double p)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto i = static_cast<size_t>(p / 100.0 * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(i, samples.size() - 1)];
}

double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Argument: shadows on (1) or off (0). Both go on with the same fight.
void BM_DrawnFightFrame(benchmark::State& state)
{
    Bench::Fight& fight = Bench::TheFight(true);
    RenderService* render = fight.app->GetService<RenderService>();
    if (!fight.ok || !render || !render->Available())
    {
        state.SkipWithError(fight.ok ? "no OpenGL context on this machine" : "the fight did not start");
        return;
    }
    render->SetFinishEachFrame(true);
    RenderSettings::Current().shadows = state.range(0) != 0;
    // The level draws its sky at random from a list; one sky keeps the pictures comparable.
    RenderSettings::Current().sky = SkyMaterial{};
    // SPIRE_BENCH_NO_OCCLUSION draws everything in view, hidden or not, for a figure before.
    const bool culling = std::getenv("SPIRE_BENCH_NO_OCCLUSION") == nullptr;
    RenderSettings::Current().occlusionCulling = culling;
    // SPIRE_BENCH_NO_SHADOW_CACHE draws every shadow caster every frame.
    const bool cache = std::getenv("SPIRE_BENCH_NO_SHADOW_CACHE") == nullptr;
    RenderSettings::Current().shadowCache = cache;
    for (int i = 0; i < 10; ++i) // the shadow map made or dropped
        fight.app->RunFrame();

    if (const char* folder = std::getenv("SPIRE_BENCH_PICTURES"); folder && *folder)
    {
        // Long enough for the casters that stand still to be in the kept shadow map.
        for (int i = 0; i < 40; ++i)
            fight.app->RunFrame();
        const std::string name = state.range(0) ? "fight_shadows_on" : "fight_shadows_off";
        PixelImage picture;
        if (render->RenderToImage(picture))
            picture.WritePng(std::filesystem::path(folder) / (name + ".png"));
        // The same frame with everything drawn: nothing left out as hidden, no kept shadow map.
        RenderSettings::Current().occlusionCulling = false;
        RenderSettings::Current().shadowCache = false;
        if (render->RenderToImage(picture))
            picture.WritePng(std::filesystem::path(folder) / (name + "_all.png"));
        RenderSettings::Current().occlusionCulling = culling;
        RenderSettings::Current().shadowCache = cache;
    }

    std::vector<double> frameMs, drawMs;
    frameMs.reserve(static_cast<size_t>(state.max_iterations));
    drawMs.reserve(static_cast<size_t>(state.max_iterations));
    uint64_t allocations = 0;
    // Frames whose shadow map started from the kept one as it was the frame before.
    int keptFrames = 0;
    uint64_t lastKey = 0;
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        Bench::AllocationCounter::Start();
        fight.app->RunFrame();
        allocations += Bench::AllocationCounter::Stop();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        drawMs.push_back(render->LastDrawMs());
        const uint64_t key = render->LastQueue().shadowKeptKey;
        keptFrames += key != 0 && key == lastKey;
        lastKey = key;
    }
    const double cpuMs = ProcessCpuMs() - cpuBefore;
    const RenderQueue& q = render->LastQueue();
    const double frames = static_cast<double>(frameMs.size() ? frameMs.size() : 1);
    state.counters["frame_p50_ms"] = Percentile(frameMs, 50.0);
    state.counters["frame_p99_ms"] = Percentile(frameMs, 99.0);
    state.counters["draw_p50_ms"] = Percentile(drawMs, 50.0);
    state.counters["draw_p99_ms"] = Percentile(drawMs, 99.0);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // Every thread's, the rasteriser's included: steadier than wall time on a busy machine.
    state.counters["cpu_ms_per_frame"] = cpuMs / frames;
    state.counters["drawn"] = static_cast<double>(
        q.cameras.empty() ? 0 : q.cameras[0].opaqueCount + q.cameras[0].outlineCount + q.cameras[0].transparentCount);
    state.counters["occluded"] = static_cast<double>(q.occludedCount);
    state.counters["shadow_casters"] = static_cast<double>(q.shadowCasterCount);
    state.counters["shadow_kept"] = static_cast<double>(q.shadowKeptKey ? q.shadowKeptCount : 0);
    state.counters["kept_map_share"] = static_cast<double>(keptFrames) / frames;
    size_t viewTriangles = 0, shadowTriangles = 0;
    for (size_t i = 0; i < q.items.size(); ++i)
        (i >= q.firstShadowCaster && q.shadowCasterCount ? shadowTriangles : viewTriangles) +=
            q.items[i].mesh->Indices().size() / 3;
    state.counters["triangles"] = static_cast<double>(viewTriangles);
    state.counters["shadow_triangles"] = static_cast<double>(shadowTriangles);
    state.counters["shadow_map"] = q.shadows ? q.shadowMapSize : 0;
    state.counters["enemies_alive"] = fight.LivingEnemies();
    RenderSettings::Current().shadows = true;
    RenderSettings::Current().occlusionCulling = true;
    RenderSettings::Current().shadowCache = true;
}
// Real time: the rasteriser's own threads do much of the work.
BENCHMARK(BM_DrawnFightFrame)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace GameplayDrawBench
