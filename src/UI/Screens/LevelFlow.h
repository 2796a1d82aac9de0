#pragma once

#include "Engine/Core/Object.h"

namespace UI
{

/// What the HUD and the pause screen ask of the level's owner: whether the level start animation
/// has begun, pausing and resuming the game, and leaving the level. The level controller
/// implements it and publishes itself with SetCurrent; a demo may stand in. With none published
/// the level counts as not started and the requests are logged and dropped.
class ILevelFlow
{
  public:
    virtual ~ILevelFlow() = default;

    virtual bool IsStartAnimationTriggered() const = 0;
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;
    virtual void ExitLevel() = 0;

    /// Null when nothing is published (or what was has been destroyed).
    static ILevelFlow* Current() { return _current.Get(); }
    /// `flow` must be an engine object (a component), so that the link drops with it.
    static void SetCurrent(ILevelFlow* flow) { _current = flow; }

  private:
    static inline Engine::Ref<ILevelFlow> _current;
};

} // namespace UI
