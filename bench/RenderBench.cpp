// Whole frames drawn offscreen at 540x960 by the real renderer (Mesa's software rasteriser on a
// machine with no GPU): the demo scene, and a tower floor of about 300 objects and 20 characters.
// Each frame waits for drawing to finish, so the time is what a player would wait.
#include "AllocationCounter.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderBatch.h"
#include "Engine/Render/RenderService.h"
#include "Engine/Render/RenderSettings.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace RenderBench
{
using namespace Engine;

/// The 31-bit generator the tower-floor layout is drawn with, so every run builds the same floor.
struct Lcg
{
    // Every new generator starts from this seed, so a layout depends only on the sequence of draws
    // made from it.
    uint32_t state = 20240601u;
    float Next()
    {
        // Unsigned arithmetic wraps modulo 2^32 by definition, and the mask then keeps the low 31
        // bits. Dividing by 2^31 maps the state onto 0 to 1; the very largest states round up when
        // converted to float and give exactly 1.
        state = (state * 1103515245u + 12345u) & 0x7FFFFFFFu;
        return static_cast<float>(state) / 2147483648.0f;
    }
    // Maps a draw linearly onto the interval: for 0.3 to 0.8, a draw of 0.5 gives 0.55.
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Creates one object named after its mesh. Position, yaw and scale are local to the parent; with
// no parent they are world values.
MeshRenderer& Box(const char* mesh, Vector3 position, Vector3 scale, Color color, float yaw = 0.0f,
                  Transform* parent = nullptr)
{
    GameObject& go = GameObject::Create(mesh, parent);
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    go.GetTransform().SetLocalScale(scale);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    r.EditMaterial().color = color;
    return r;
}

// Builds a figure from 11 boxes: pelvis, chest and head, then four limb parts for each side. All
// are children of one root at floor height, so the root's position and yaw move the whole figure
// and part heights are measured from its feet.
void Character(Vector3 at, float yaw, Color clothes)
{
    GameObject& root = GameObject::Create("Character");
    root.GetTransform().SetPosition(at);
    root.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    Transform* t = &root.GetTransform();
    const Vector3 one = Vector3::One();
    Box("HumanPelvis", {0.0f, 0.93f, 0.0f}, one, clothes, 0.0f, t);
    Box("HumanChest", {0.0f, 1.23f, 0.0f}, one, clothes, 0.0f, t);
    Box("HumanHead", {0.0f, 1.6f, 0.0f}, one, {0.94f, 0.78f, 0.62f}, 0.0f, t);
    // The sign mirrors the limbs: the upper arms sit at x = -0.245 and x = 0.245.
    for (float side : {-1.0f, 1.0f})
    {
        Box("HumanUpperArm", {side * 0.245f, 1.27f, 0.0f}, one, clothes, 0.0f, t);
        Box("HumanLowerArm", {side * 0.265f, 0.99f, 0.02f}, one, clothes, 0.0f, t);
        Box("HumanUpperLeg", {side * 0.095f, 0.66f, 0.0f}, one, {0.2f, 0.22f, 0.3f}, 0.0f, t);
        Box("HumanLowerLeg", {side * 0.095f, 0.24f, 0.0f}, one, {0.2f, 0.22f, 0.3f}, 0.0f, t);
    }
}

/// One tower floor: 100 slabs, 64 columns, 40 parapet pieces, 96 partitions, 10 barrels and 20
/// props (330 objects), and 20 characters of 11 parts each, seen from the helicopter.
void BuildTowerFloor()
{
    // One generator feeds every random placement below, so adding, removing or moving a draw
    // shifts everything placed after it and makes timings incomparable with earlier runs.
    Lcg rng;
    const Color slab{0.78f, 0.76f, 0.72f}, column{0.66f, 0.64f, 0.62f}, wall{0.86f, 0.84f, 0.8f};
    // Centres run from -18 to 18 in steps of 4, so the 4-wide slabs meet edge to edge and cover
    // -20 to 20. At y = -0.2 with a thickness of 0.4 their top is at y = 0, where everything else
    // stands.
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
            Box("Cube", {-18.0f + x * 4.0f, -0.2f, -18.0f + z * 4.0f}, {4.0f, 0.4f, 4.0f}, slab);
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z)
            Box("Cube", {-17.5f + x * 5.0f, 1.5f, -17.5f + z * 5.0f}, {0.6f, 3.0f, 0.6f}, column);
    for (int i = 0; i < 10; ++i)
    {
        // Each pass places one piece on each of the four sides, 40 in all. A centre at 19.9 with a
        // thickness of 0.2 puts the outer face at 20, flush with the slab edge.
        const float p = -18.0f + i * 4.0f;
        Box("Cube", {p, 0.6f, -19.9f}, {4.0f, 1.2f, 0.2f}, wall);
        Box("Cube", {p, 0.6f, 19.9f}, {4.0f, 1.2f, 0.2f}, wall);
        Box("Cube", {-19.9f, 0.6f, p}, {0.2f, 1.2f, 4.0f}, wall);
        Box("Cube", {19.9f, 0.6f, p}, {0.2f, 1.2f, 4.0f}, wall);
    }
    // Half a turn covers every orientation, since a box looks the same after 180 degrees. Nothing
    // keeps partitions from crossing each other or the columns.
    for (int i = 0; i < 96; ++i)
        Box("Cube", {rng.Range(-18.0f, 18.0f), 1.5f, rng.Range(-18.0f, 18.0f)}, {2.0f, 3.0f, 0.2f}, wall,
            rng.Range(0.0f, 180.0f));
    for (int i = 0; i < 10; ++i)
        Box("Barrel", {rng.Range(-16.0f, 16.0f), 0.45f, rng.Range(-16.0f, 16.0f)}, Vector3::One(),
            {0.82f, 0.22f, 0.16f});
    for (int i = 0; i < 20; ++i)
    {
        // Drawn once and reused, because the height depends on it: a cube of side 0.6 has its
        // centre at 0.3 and rests on the floor.
        const float s = rng.Range(0.3f, 0.8f);
        Box("Cube", {rng.Range(-16.0f, 16.0f), s * 0.5f, rng.Range(-16.0f, 16.0f)}, {s, s, s},
            {rng.Range(0.4f, 0.9f), rng.Range(0.4f, 0.9f), rng.Range(0.4f, 0.9f)}, rng.Range(0.0f, 90.0f));
    }
    // Indices 0, 5, 10 and 15 get the white clothes, the other sixteen the blue.
    for (int i = 0; i < 20; ++i)
        Character({rng.Range(-15.0f, 15.0f), 0.0f, rng.Range(-15.0f, 15.0f)}, rng.Range(0.0f, 360.0f),
                  i % 5 == 0 ? Color{0.95f, 0.95f, 0.95f} : Color{0.23f, 0.36f, 0.63f});

    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({48.0f, -35.0f, 0.0f});
    sun.AddComponent<Light>();
    GameObject& camera = GameObject::Create("Camera");
    camera.SetTag("MainCamera");
    // Outside the floor, whose near edge is at z = -20, and above it. The position must be set
    // before LookAt, which derives the rotation from it.
    camera.GetTransform().SetPosition({0.0f, 14.0f, -30.0f});
    camera.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    camera.AddComponent<Camera>().SetFieldOfView(60.0f);
}

// The measured loop shared by both drawing benchmarks. The application must already be booted and
// its scene filled; without a usable renderer the benchmark is skipped with an error and no frame
// is run.
void RunFrames(benchmark::State& state, Application& app)
{
    RenderService* render = app.GetService<RenderService>();
    if (!render || !render->Available())
    {
        state.SkipWithError("no OpenGL context on this machine");
        return;
    }
    render->SetFinishEachFrame(true);
    for (int i = 0; i < 30; ++i) // warm up: meshes uploaded, buffers at their steady size
        app.RunFrame();

    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        Bench::AllocationCounter::Start();
        app.RunFrame();
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    // Read after the loop, so these counters describe the last frame only, not an average. The
    // drawn count covers the first camera and is 0 when there is none.
    const RenderQueue& q = render->LastQueue();
    state.counters["drawn"] = static_cast<double>(
        q.cameras.empty() ? 0 : q.cameras[0].opaqueCount + q.cameras[0].outlineCount + q.cameras[0].transparentCount);
    state.counters["shadow_casters"] = static_cast<double>(q.shadowCasterCount);
    // Six vertices make one particle, so 600 vertices count as 100.
    state.counters["particles"] = static_cast<double>(q.particleVertices.size() / 6);
    // The fallback to 1 avoids dividing by zero if the loop never ran.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1));
}

ApplicationOptions Offscreen(const char* scene)
{
    ApplicationOptions options;
    options.headless = true;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    options.startScene = scene;
    return options;
}

void BM_RenderDemoScene(benchmark::State& state)
{
    Application app(Offscreen("Scenes/RenderDemo"));
    if (!app.Boot())
    {
        state.SkipWithError("the demo scene did not load");
        return;
    }
    RunFrames(state, app);
}
// Real time: the rasteriser's own threads do much of the work.
BENCHMARK(BM_RenderDemoScene)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_RenderTowerFloor(benchmark::State& state)
{
    Application app(Offscreen("BenchFloor"));
    // The start scene must be registered before Boot looks for it by name. It is empty because the
    // floor is built by hand afterwards.
    SceneManager::RegisterScene("BenchFloor", [](Scene&, const std::string&) {});
    app.Boot();
    BuildTowerFloor();
    // Set explicitly for both arguments and before the warm-up, so the warm-up frames already run
    // with the setting being measured.
    RenderSettings::Current().shadows = state.range(0) != 0;
    RunFrames(state, app);
}
// Argument: shadows on (1) or off (0).
BENCHMARK(BM_RenderTowerFloor)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

/// The CPU side alone: culling, sorting and building the world-space vertex stream.
void BM_GatherTowerFloor(benchmark::State& state)
{
    // No frame is run here: the queue and batch are built directly, at the same size as the
    // offscreen target.
    Application app(Offscreen("BenchGather"));
    SceneManager::RegisterScene("BenchGather", [](Scene&, const std::string&) {});
    app.Boot();
    BuildTowerFloor();
    RenderQueue q;
    RenderBatch b;
    // A first build outside the loop lets the containers grow, so the loop counts what reusing
    // them costs. The batch reads the queue, so the queue is built first each time.
    q.Build(540, 960);
    b.Build(q);
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        Bench::AllocationCounter::Start();
        q.Build(540, 960);
        b.Build(q);
        allocations += Bench::AllocationCounter::Stop();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(b.vertices.size());
    state.counters["triangles"] = static_cast<double>(b.indices.size() / 3);
    // The batch turns the queue's span of shadow casters into a span of indices, three to a
    // triangle.
    state.counters["shadow_triangles"] =
        static_cast<double>(b.Range(q.firstShadowCaster, q.shadowCasterCount).count / 3);
}
BENCHMARK(BM_GatherTowerFloor)->Unit(benchmark::kMicrosecond);

} // namespace RenderBench
