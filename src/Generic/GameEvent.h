#pragma once

namespace Generic
{

/// Base of every record sent over the GlobalEventDispatcher. Listeners subscribe to one exact
/// record type; derive a new record type rather than adding flags to an existing one.
class GameEvent
{
  public:
    GameEvent() = default;
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
    virtual ~GameEvent() = default;
};

} // namespace Generic
