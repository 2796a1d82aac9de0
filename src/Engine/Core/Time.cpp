/*
 * Advances game and real time once per frame from a replaceable FrameClock. BeginFrame computes
 * both deltas and adds them to the running totals, and the getters return those stored values, so
 * time stands still within a frame. BeginFixedStep and EndFixedStep bracket a physics step, in
 * which DeltaTime reports the fixed step instead.
 */
#include "Engine/Core/Time.h"

#include "Engine/Math/Mathf.h"

#include <chrono>

namespace Engine
{
namespace
{
struct TimeState
{
    std::unique_ptr<FrameClock> clock = std::make_unique<FixedFrameClock>(1.0 / 60.0);
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
};

TimeState& Timing()
{
    static TimeState state;
    return state;
}

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

WallFrameClock::WallFrameClock() : _last(SteadySeconds()) {}

double WallFrameClock::NextFrameDelta()
{
    double now = SteadySeconds();
    double delta = now - _last;
    _last = now;
    return delta;
}

float Time::DeltaTime()
{
    const TimeState& s = Timing();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}

float Time::UnscaledDeltaTime()
{
    return Timing().unscaledDeltaTime;
}

float Time::TimeScale()
{
    return Timing().timeScale;
}

void Time::SetTimeScale(float scale)
{
    // Takes effect at the next BeginFrame, as this frame's delta is already computed. Zero freezes
    // game time while real time runs on.
    Timing().timeScale = Mathf::Clamp(scale, 0.0f, 100.0f);
}

float Time::FixedDeltaTime()
{
    return Timing().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds)
{
    // A zero step would spin the fixed loop forever.
    Timing().fixedDeltaTime = Mathf::Max(seconds, 0.0001f);
}

float Time::GameTime()
{
    return static_cast<float>(Timing().gameTime);
}

double Time::GameTimeAsDouble()
{
    return Timing().gameTime;
}

float Time::RealTime()
{
    return static_cast<float>(Timing().realTime);
}

double Time::RealTimeAsDouble()
{
    return Timing().realTime;
}

int Time::FrameCount()
{
    return Timing().frameCount;
}

bool Time::InFixedStep()
{
    return Timing().inFixedStep;
}

void Time::SetFrameClock(std::unique_ptr<FrameClock> clock)
{
    if (clock)
        Timing().clock = std::move(clock);
}

FrameClock& Time::GetFrameClock()
{
    // The reference is valid until SetFrameClock or Reset replaces the clock.
    return *Timing().clock;
}

void Time::BeginFrame()
{
    TimeState& s = Timing();
    double raw = s.clock->NextFrameDelta();
    // Written as a negation so that NaN is caught along with negative deltas.
    if (!(raw >= 0.0))
        raw = 0.0;
    // A 0.5 s frame counts as 1/3 s; at scale 0.5 game time then gains about 0.167 s. Real time
    // uses the clamped value too, so it falls behind the wall clock after a long frame.
    float unscaled = static_cast<float>(raw < MaximumDeltaTime ? raw : MaximumDeltaTime);
    s.unscaledDeltaTime = unscaled;
    s.deltaTime = unscaled * s.timeScale;
    s.realTime += unscaled;
    s.gameTime += s.deltaTime;
    ++s.frameCount;
}

void Time::BeginFixedStep()
{
    Timing().inFixedStep = true;
}

void Time::EndFixedStep()
{
    Timing().inFixedStep = false;
}

void Time::Reset()
{
    Timing() = TimeState{};
}

} // namespace Engine
