/*
 * Turns calls on a tween handle into reads and writes of its pooled record. Each call looks the
 * record up again, so a handle whose tween was killed changes nothing and its queries give false
 * or zero. Setters only store settings that the pool reads later, while Kill, Complete and Restart
 * are passed on to the pool because they also run callbacks or move the tween.
 */
#include "Engine/Tween/Tween.h"

#include "Engine/Core/Object.h"
#include "Engine/Tween/TweenPool.h"

#include <algorithm>
#include <limits>

namespace Engine
{
namespace
{
// The pointer is used within one call and not kept, since the slot can be recycled after a kill.
TweenRecord* Lookup(const Tween& tween)
{
    return TweenPool::Get().Find(tween);
}
} // namespace

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period)
{
    if (TweenRecord* r = Lookup(*this))
    {
        r->ease = ease;
        r->overshoot = overshootOrAmplitude;
        r->period = period;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (TweenRecord* r = Lookup(*this))
    {
        // Any negative count becomes -1 (endless) and 0 becomes 1.
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    TweenRecord* r = Lookup(*this);
    if (r && !r->started)
    {
        r->delay = std::max(0.0, static_cast<double>(seconds));
        // The delay is stored as negative time: a delay of 0.5 starts the position at -0.5, and
        // the tween starts once it reaches 0.
        r->position = -r->delay;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (TweenRecord* r = Lookup(*this))
        r->relative = relative;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool realTime)
{
    if (TweenRecord* r = Lookup(*this))
        r->ignoreTimeScale = realTime;
    return *this;
}

Tween& Tween::SetUpdateMode(TweenUpdate mode)
{
    if (TweenRecord* r = Lookup(*this))
        r->updateMode = mode;
    return *this;
}

Tween& Tween::SetTarget(const Object* target)
{
    if (TweenRecord* r = Lookup(*this))
    {
        // The pointer serves as a key to compare; the handle is what tells whether the object
        // still exists.
        r->targetKey = target;
        r->targetHandle = target ? target->Handle() : ObjectHandle{};
    }
    return *this;
}

Tween& Tween::SetId(const void* id)
{
    if (TweenRecord* r = Lookup(*this))
        r->id = id;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (TweenRecord* r = Lookup(*this))
        r->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    if (TweenRecord* r = Lookup(*this))
        r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (TweenRecord* r = Lookup(*this))
        r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback)
{
    if (TweenRecord* r = Lookup(*this))
        r->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (TweenRecord* r = Lookup(*this))
        r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback)
{
    if (TweenRecord* r = Lookup(*this))
        r->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (Lookup(*this))
        TweenPool::Get().Kill(_index, complete, true);
}

void Tween::Complete()
{
    if (Lookup(*this))
        TweenPool::Get().Complete(_index);
}

void Tween::Pause()
{
    if (TweenRecord* r = Lookup(*this))
        r->playing = false;
}

void Tween::Play()
{
    if (TweenRecord* r = Lookup(*this))
        r->playing = true;
}

void Tween::Restart()
{
    if (Lookup(*this))
        TweenPool::Get().Restart(_index);
}

bool Tween::IsActive() const
{
    return Lookup(*this) != nullptr;
}

bool Tween::IsPlaying() const
{
    const TweenRecord* r = Lookup(*this);
    return r && r->playing && !r->complete;
}

bool Tween::IsComplete() const
{
    const TweenRecord* r = Lookup(*this);
    return r && r->complete;
}

float Tween::Duration(bool includeLoops) const
{
    const TweenRecord* r = Lookup(*this);
    if (!r)
        return 0.0f;
    if (!includeLoops)
        return static_cast<float>(r->duration);
    if (r->loops < 0)
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(r->duration * r->loops);
}

float Tween::Elapsed(bool includeLoops) const
{
    const TweenRecord* r = Lookup(*this);
    if (!r)
        return 0.0f;
    // The position is negative during the delay, which counts as nothing played.
    const double played = std::max(r->position, 0.0);
    // The stored position can lie past the end: 6.4 with three loops of 2 seconds reports 6.
    if (includeLoops)
        return static_cast<float>(r->loops < 0 ? played : std::min(played, r->duration * r->loops));
    if (r->complete)
        return static_cast<float>(r->duration);
    // At position 4.5 with two finished loops of 2 seconds, this gives 0.5.
    return static_cast<float>(std::clamp(played - r->completedLoops * r->duration, 0.0, r->duration));
}

int Tween::CompletedLoops() const
{
    const TweenRecord* r = Lookup(*this);
    return r ? r->completedLoops : 0;
}

} // namespace Engine
