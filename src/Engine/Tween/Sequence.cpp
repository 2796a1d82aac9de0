/*
 * Builds a sequence's timeline by forwarding each call to the pool, which holds the records. Each
 * method first checks that its own handle is still live, because the pool is then addressed by
 * bare slot index, which may by now belong to another tween. Calls on a stale sequence do nothing
 * and still return the handle for chaining.
 */
#include "Engine/Tween/Sequence.h"

#include "Engine/Tween/TweenPool.h"

namespace Engine
{

Sequence& Sequence::Append(Tween tween)
{
    TweenPool& pool = TweenPool::Get();
    if (pool.Find(*this))
        pool.AddToSequence(_index, tween, -1.0, false, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween)
{
    TweenPool& pool = TweenPool::Get();
    if (pool.Find(*this))
        pool.AddToSequence(_index, tween, -1.0, false, true);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween)
{
    TweenPool& pool = TweenPool::Get();
    // Append passes -1.0 to mean the end of the timeline, so a negative time is raised to 0 here
    // and cannot be taken for that marker.
    if (pool.Find(*this))
        pool.AddToSequence(_index, tween, atTime < 0.0f ? 0.0 : static_cast<double>(atTime), false, false);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween)
{
    TweenPool& pool = TweenPool::Get();
    if (pool.Find(*this))
        pool.AddToSequence(_index, tween, 0.0, true, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    TweenPool& pool = TweenPool::Get();
    if (pool.Find(*this))
        pool.AddInterval(_index, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    TweenPool& pool = TweenPool::Get();
    if (pool.Find(*this))
        pool.AddInterval(_index, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    TweenPool& pool = TweenPool::Get();
    if (pool.Find(*this))
        pool.AddCallback(_index, -1.0, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback)
{
    TweenPool& pool = TweenPool::Get();
    if (pool.Find(*this))
        pool.AddCallback(_index, atTime < 0.0f ? 0.0 : static_cast<double>(atTime), std::move(callback));
    return *this;
}

} // namespace Engine
