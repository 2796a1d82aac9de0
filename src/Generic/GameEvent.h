#pragma once

namespace Engine
{
class GameObject;
}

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

/// A player bullet touched an object: hard geometry, a soft custom-interaction object or an
/// explosive. Both objects outlive the dispatch; do not keep the pointers past it.
class BulletCollideObjectEvent final : public GameEvent
{
  public:
    BulletCollideObjectEvent(Engine::GameObject& other, Engine::GameObject& bullet) : _other(&other), _bullet(&bullet)
    {
    }

    /// The object owning the collider that was touched.
    Engine::GameObject& Other() const { return *_other; }
    /// The bullet's own object.
    Engine::GameObject& Bullet() const { return *_bullet; }

  private:
    Engine::GameObject* _other;
    Engine::GameObject* _bullet;
};

/// The level start animation has begun: the HUD swaps its settings button for the pause button.
class StartGameAnimationTriggeredEvent final : public GameEvent
{
};

/// The coin balance changed by `Delta` (negative for a spend); the new amount is already stored.
class MoneyAmountChangedEvent final : public GameEvent
{
  public:
    explicit MoneyAmountChangedEvent(int delta) : Delta(delta) {}
    int Delta = 0;
};

/// The number of shield boosters may have changed: the level bar refreshes its counter.
class ShouldUpdateShieldsLabelEvent final : public GameEvent
{
};

} // namespace Generic
