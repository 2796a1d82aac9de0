// A menu screen of 200 UI elements: layout, hit testing, animation and the draw list per frame,
// headless, and the heap allocations of a frame in which nothing changes.
#include "AllocationCounter.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LinearLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiDrawList.h"
#include "Engine/UI/UiSystem.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace UiBench
{
using namespace Engine;

// Makes a child object with a RectTransform of the given size and returns that component, so
// callers reach the new object through GetGameObject() and can parent further elements to its
// transform.
RectTransform& Element(Transform& parent, const std::string& name, Vector2 size)
{
    GameObject& go = GameObject::Create(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    return rect;
}

// Handed back by BuildScreen. The animator pointers do not own anything: they refer to components
// of objects in the scene, so use them only while the BenchApp that holds that scene is alive.
struct Screen
{
    std::vector<Animator*> animators;
    // Counted by hand as elements are made, not read from the scene, so keep it in step when
    // BuildScreen changes.
    int elements = 0;
};

/// Canvas, list, 10 rows and 47 cells of four elements each (frame, icon, label, badge): 200.
Screen BuildScreen(bool animate)
{
    Screen screen;
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    RectTransform& list = Element(root.GetTransform(), "List", {1000, 1800});
    auto& column = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    column.spacing = 12;
    column.childAlignment = TextAnchor::UpperCenter;
    // The canvas and the list. Ten rows bring it to 12, and 47 cells of 4 add 188, which makes
    // 200.
    screen.elements = 2;
    auto pump = Resources::Load<AnimatorController>("Animators/PumpButton");
    int cells = 0;
    for (int r = 0; r < 10; ++r)
    {
        RectTransform& row = Element(list.GetTransform(), "Row" + std::to_string(r), {1000, 160});
        auto& line = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
        line.spacing = 10;
        line.childAlignment = TextAnchor::MiddleCenter;
        ++screen.elements;
        // The cell count carries over between rows: rows 0 to 8 take five each, 45 in all, and row
        // 9 stops after cells 45 and 46.
        for (int c = 0; c < 5 && cells < 47; ++c, ++cells)
        {
            RectTransform& cell = Element(row.GetTransform(), "Cell" + std::to_string(cells), {180, 150});
            Image& frame = cell.GetGameObject().AddComponent<Image>();
            frame.sprite = "panel_small";
            frame.imageType = ImageType::Sliced;
            cell.GetGameObject().AddComponent<Button>();
            RectTransform& icon = Element(cell.GetTransform(), "Icon", {90, 90});
            icon.GetGameObject().AddComponent<Image>().sprite = "star";
            RectTransform& label = Element(cell.GetTransform(), "Label", {170, 40});
            label.anchoredPosition = {0, -50};
            Text& text = label.GetGameObject().AddComponent<Text>();
            text.text = "Item " + std::to_string(cells);
            text.fontSize = 30;
            text.alignment = TextAnchor::MiddleCenter;
            RectTransform& badge = Element(cell.GetTransform(), "Badge", {40, 40});
            badge.anchoredPosition = {70, 55};
            badge.GetGameObject().AddComponent<Image>().sprite = "circle";
            screen.elements += 4;
            // Cells 0, 5, 10 up to 45 match, the first cell of each row, so the screen has ten
            // animators.
            if (cells % 5 == 0)
            {
                Animator& animator = cell.GetGameObject().AddComponent<Animator>();
                animator.SetController(pump);
                // The animator is added in both cases and only switched on or off, so the two runs
                // compare the same set of objects.
                animator.SetEnabled(animate);
                screen.animators.push_back(&animator);
            }
        }
    }
    return screen;
}

// Each benchmark function builds its own BenchApp before its screen, and the library may call a
// function several times while it settles the iteration count, so setup must be repeatable and
// stay outside the timed loop.
struct BenchApp
{
    Application app{[] {
        ApplicationOptions options;
        options.startScene = "UiBench";
        options.width = 1080;
        options.height = 1920;
        return options;
    }()};

    BenchApp()
    {
        // Must come before Boot, because the options name "UiBench" as the start scene. The
        // callback adds nothing, which leaves the elements to BuildScreen.
        SceneManager::RegisterScene("UiBench", [](Scene&, const std::string&) {});
        app.Boot();
    }
};

/// A whole frame of the engine with the screen up and a finger held on it: animators run, the
/// canvas lays out, the pointer is hit tested, the draw list is built.
void BM_UiScreenFrame(benchmark::State& state)
{
    // The registration passes 0 and 1, giving one run with the animators off and one with them on.
    const bool animate = state.range(0) != 0;
    BenchApp bench;
    Screen screen = BuildScreen(animate);
    // One Began, then only Stationary events at the same point, so the finger stays held and no
    // new press starts during the measurement.
    EventSystem::ProcessPointer(0, {300, 1500}, TouchPhase::Began);
    for (int i = 0; i < 120; ++i) // warm up: buffers reach their steady size, buttons start pumping
    {
        EventSystem::ProcessPointer(0, {300, 1500}, TouchPhase::Stationary);
        bench.app.RunFrame();
    }
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        // Counting covers the pointer event as well as the frame, while allocations of the warm-up
        // above are left out.
        Bench::AllocationCounter::Start();
        EventSystem::ProcessPointer(0, {300, 1500}, TouchPhase::Stationary);
        bench.app.RunFrame();
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["elements"] = screen.elements;
    state.counters["animators"] = animate ? static_cast<double>(screen.animators.size()) : 0.0;
    // A quad is two triangles, six indices, so 1200 indices mean 200 quads. The list is read once,
    // after the loop, and so describes the last state only.
    state.counters["quads"] = static_cast<double>(UiDrawList::Current().indices.size() / 6);
}
BENCHMARK(BM_UiScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The UI's own work for one frame, without the rest of the engine: animators, layout, a hit
/// test and the draw list.
void BM_UiWorkPerFrame(benchmark::State& state)
{
    BenchApp bench;
    Screen screen = BuildScreen(true);
    // The only full engine frame here. From now on the animators advance through the direct Step
    // calls alone.
    bench.app.RunFrame();
    UiDrawList list;
    // 120 steps of 1/60 s play two seconds of animation. The same list object serves the timed
    // loop, so growth of its buffers here stays out of the count.
    for (int i = 0; i < 120; ++i)
    {
        for (Animator* a : screen.animators)
            a->Step(1.0f / 60.0f);
        UiSystem::BuildDrawList(list);
    }
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        Bench::AllocationCounter::Start();
        for (Animator* a : screen.animators)
            a->Step(1.0f / 60.0f);
        UiSystem::LayoutAll();
        // The hit is not used afterwards; DoNotOptimize keeps the compiler from discarding the
        // result.
        benchmark::DoNotOptimize(EventSystem::Raycast({300, 1500}));
        UiSystem::BuildDrawList(list);
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_UiWorkPerFrame)->Unit(benchmark::kMicrosecond);

// The animators are disabled and nothing is changed between passes, so this times repeated layout
// of an unchanged tree. The returned Screen can be dropped because the objects belong to the
// scene.
void BM_UiLayoutOnly(benchmark::State& state)
{
    BenchApp bench;
    BuildScreen(false);
    bench.app.RunFrame();
    for (auto _ : state)
        UiSystem::LayoutAll();
}
BENCHMARK(BM_UiLayoutOnly)->Unit(benchmark::kMicrosecond);

/// A hit test lays the canvases out first, so this is layout plus the raycast.
void BM_UiHitTest(benchmark::State& state)
{
    BenchApp bench;
    BuildScreen(false);
    bench.app.RunFrame();
    // Done once before timing, so the first timed pass does not carry the cost of a first layout.
    UiSystem::LayoutAll();
    // Made once outside the loop, so the benchmark allocates no result buffer of its own per hit
    // test.
    std::array<UiRaycastHit, 8> hits{};
    for (auto _ : state)
        benchmark::DoNotOptimize(EventSystem::RaycastAll({300, 1500}, hits));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);
} // namespace UiBench
