// A whole frame of the real gameplay scene (logic, physics, queries, the HUD's layout; no
// drawing): the fight on a floor whose enemies are all alive, then the same floor with every
// character of the level shot at once and falling, and the heap allocations per frame once warm.
#include "AllocationCounter.h"
#include "GameplayFight.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace GameplayBench
{
using namespace Engine;

using Bench::Fight;

Fight& TheFight()
{
    return Bench::TheFight(false);
}

void Frames(benchmark::State& state, Fight& fight)
{
    uint64_t allocations = 0;
    int frames = 0;
    for (auto _ : state)
    {
        Bench::AllocationCounter::Start();
        fight.app->RunFrame();
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}

// A level past the tutorials with every enemy alive and watching the rig.
void BM_GameplayFrameEveryEnemyAlive(benchmark::State& state)
{
    Fight& fight = TheFight();
    if (!fight.ok)
    {
        state.SkipWithError("the fight did not start");
        return;
    }
    state.counters["enemies_alive"] = fight.LivingEnemies();
    Frames(state, fight);
}
BENCHMARK(BM_GameplayFrameEveryEnemyAlive)->Iterations(60)->Unit(benchmark::kMicrosecond);

// Every character of the level but one shot at once (the one left keeps the level from being won):
// the frames of their fall.
void BM_GameplayFrameEveryCharacterFalling(benchmark::State& state)
{
    Fight& fight = TheFight();
    if (!fight.ok || !fight.level->Fight())
    {
        state.SkipWithError("the fight did not start");
        return;
    }
    std::vector<Game::Enemy*> living;
    for (Game::PatternController* pattern : fight.level->Fight()->Patterns)
        for (Game::Enemy* enemy : pattern->GetComponentsInChildren<Game::Enemy>())
            if (enemy->IsAlive())
                living.push_back(enemy);
    const int shot = living.empty() ? 0 : static_cast<int>(living.size()) - 1;
    for (int i = 0; i < shot; ++i)
        living[static_cast<size_t>(i)]->Kill(false);
    state.counters["ragdolls"] = shot;
    for (int i = 0; i < 10; ++i) // the blood and first contacts
        fight.app->RunFrame();
    Frames(state, fight);
}
BENCHMARK(BM_GameplayFrameEveryCharacterFalling)->Iterations(120)->Unit(benchmark::kMicrosecond);

} // namespace GameplayBench
