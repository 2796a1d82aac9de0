#pragma once

#include "Engine/Tween/Tween.h"

namespace Engine
{

/// A tween whose timeline holds other tweens and callbacks. Build it before it starts (on the
/// frame it is created); added tweens are then driven only by the sequence and must not have
/// started. Their delays count as part of their length on the timeline.
class Sequence : public Tween
{
  public:
    Sequence() = default;

    /// At the end of the timeline.
    Sequence& Append(Tween tween);
    /// At the same time as the last appended, joined, inserted or prepended tween.
    Sequence& Join(Tween tween);
    /// At `atTime` seconds from the start of the timeline.
    Sequence& Insert(float atTime, Tween tween);
    /// At the start; everything else moves later by its length.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    /// Fires once each time the playhead passes the end of the timeline as it is now.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

  private:
    friend class Tweens;

    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

} // namespace Engine
