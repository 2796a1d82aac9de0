// The in-level screens: a frame with the level bar and the game screen (and the pause pop-up over
// them), layout and draw-list building on their own, and the heap allocations of the frames in
// which the coin counter counts.
#include "AllocationCounter.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiDrawList.h"
#include "Engine/UI/UiSystem.h"
#include "Game/Meta/MoneyAgent.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"
#include "UI/Elements/IngameCoinsHeader.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/GameScreen.h"
#include "UI/Screens/LevelBar.h"
#include "Var.h"

#include <benchmark/benchmark.h>
#include <string>

namespace ScreensBench
{
using namespace Engine;

struct ScreensApp
{
    Application app{[] {
        ApplicationOptions options;
        options.headless = true;
        options.fixedDelta = 1.0 / 60.0;
        options.startScene = "ScreensBench";
        options.width = 1080;
        options.height = 1920;
        return options;
    }()};
    UI::ScreenManager* manager = nullptr;
    UI::LevelBar* bar = nullptr;

    /// The HUD as a level shows it once the fight runs; with `popup` the pause screen over it.
    explicit ScreensApp(bool popup)
    {
        SceneManager::RegisterScene("ScreensBench", [](Scene&, const std::string&) {});
        app.Boot();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& screens = GameObject::Create("Screens", &canvas.GetTransform());
        auto& rect = screens.AddComponent<RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        manager = &screens.AddComponent<UI::ScreenManager>();
        bar = static_cast<UI::LevelBar*>(manager->Show(UI::UIScreens::LevelBar));
        bar->SetLevel(12, 6, false);
        bar->SetProgress(3);
        bar->EnableProgress(true);
        auto* game = static_cast<UI::GameScreen*>(manager->Show(UI::UIScreens::GameScreen));
        game->ShowTapToNextFloor(true);
        if (popup)
            manager->Show(UI::UIScreens::PauseScreen);
        for (int i = 0; i < 120; ++i) // warm up: animations settle, buffers reach their size
            app.RunFrame();
    }

    /// Starts a count-up of the coin counter (a frame of its own, not measured).
    void StartCount()
    {
        Var::SetCoins(Var::Coins() + 50);
        Generic::GlobalEventDispatcher::Instance().Dispatch(Game::Meta::MoneyAgent::MoneyAmountChangedEvent(50));
        app.RunFrame();
    }
};

/// A whole engine frame with the HUD up (Arg 1: and the pause pop-up over it).
void BM_ScreensFrame(benchmark::State& state)
{
    ScreensApp bench(state.range(0) != 0);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        Bench::AllocationCounter::Start();
        bench.app.RunFrame();
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["quads"] = static_cast<double>(UiDrawList::Current().indices.size() / 6);
}
BENCHMARK(BM_ScreensFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The screens' layout and draw list alone.
void BM_ScreensLayoutAndDrawList(benchmark::State& state)
{
    ScreensApp bench(state.range(0) != 0);
    UiDrawList list;
    UiSystem::BuildDrawList(list);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        Bench::AllocationCounter::Start();
        UiSystem::LayoutAll();
        UiSystem::BuildDrawList(list);
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
}
BENCHMARK(BM_ScreensLayoutAndDrawList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// Frames in which the coin counter counts (its label changes every frame); the frame that starts
/// each count is left out.
void BM_CoinCounterCountingFrame(benchmark::State& state)
{
    ScreensApp bench(false);
    UI::Elements::IngameCoinsHeader* coins = bench.bar->CoinsHeader();
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        if (!coins->IsCounting())
        {
            state.PauseTiming();
            bench.StartCount();
            state.ResumeTiming();
        }
        Bench::AllocationCounter::Start();
        bench.app.RunFrame();
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
}
BENCHMARK(BM_CoinCounterCountingFrame)->Unit(benchmark::kMicrosecond);

} // namespace ScreensBench
