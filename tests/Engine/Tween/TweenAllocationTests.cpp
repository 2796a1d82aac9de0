/*
 * Proves that advancing tweens makes no heap allocations once they have started. The global
 * allocation operators are replaced to raise a counter, and a helper reads that counter before and
 * after a run of frames. Each test creates its tweens, runs one warm-up frame, then measures.
 */
#include "TweenFixture.h"

#include <cstdlib>
#include <new>
#include <vector>

// Counts every heap allocation in this test binary; the tests read the counter around frames.
// Sanitizer builds keep their own allocator, so there the counting (and these tests) are off.
namespace
{
// The count only rises and includes set-up work, so tests compare two readings.
long g_allocations = 0;
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(SPIRE_SANITIZER_RUNTIME)

void* operator new(std::size_t size)
{
    ++g_allocations;
    // malloc(0) may return null, which would look like a failed allocation, so one byte is
    // requested instead.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The memory came from malloc, so each matching delete form has to hand it to free.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
// Compilers may call the sized forms; the size is not needed by free.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
#define SPIRE_COUNTS_ALLOCATIONS 1
#endif

using namespace Engine;
using TweenTest = Engine::TweenTesting::TweenTest;

namespace
{
long AllocationsOver(int frames, float dt)
{
    const long before = g_allocations;
    for (int i = 0; i < frames; ++i)
        Tweens::AutoUpdate(dt, dt);
    return g_allocations - before;
}
} // namespace

TEST_F(TweenTest, RunningTweensDoNotAllocatePerFrame)
{
#ifndef SPIRE_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocation counting is off in sanitizer builds";
#endif
    // Durations run from 0.5 to 1.499 s, so the tweens turn around on different frames. The 300
    // measured frames last 5 s, enough for each to turn at least three times.
    for (int i = 0; i < 1000; ++i)
    {
        Transform& t = MakeObject("Bouncer", {static_cast<float>(i), 0, 0});
        Tweens::LocalMove(t, {static_cast<float>(i), 3, 0}, 0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    Tweens::AutoUpdate(1.0f / 60.0f, 1.0f / 60.0f); // first frame reads the start values
    EXPECT_EQ(AllocationsOver(300, 1.0f / 60.0f), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1000);
}

TEST_F(TweenTest, LoopingSequencesShakesAndCallbacksDoNotAllocatePerFrame)
{
#ifndef SPIRE_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocation counting is off in sanitizer builds";
#endif
    Transform& t = MakeObject();
    Transform& cam = MakeObject("Camera");
    int calls = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(t, 3, 0.4f))
        .AppendCallback([&] { ++calls; })
        .Join(Tweens::Scale(t, 2.0f, 0.3f))
        .Append(Tweens::Rotate(t, Vector3{0, 90, 0}, 0.3f, RotateMode::WorldAxisAdd))
        .SetLoops(-1, LoopType::Yoyo)
        .OnUpdate([&] { ++calls; });
    // A single shake lasts 1000 s, far beyond the 10 s measured, so its loop restart is not part
    // of this check.
    Tweens::ShakePosition(cam, 1000.0f, 0.5f).SetLoops(-1);
    Tweens::AutoUpdate(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(AllocationsOver(600, 1.0f / 60.0f), 0);
    // Guards against passing because nothing ran: 601 frames give at least 601 update calls if the
    // hook fires on each.
    EXPECT_GT(calls, 600);
}
