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

/// Why a level was lost.
enum class GameOverReason
{
    PlayerKilled = 0,
    HostageDown = 1,
};

/// The death slow motion that follows a lost level has run out; the lose flow starts now.
class KillCameraFinished final : public GameEvent
{
  public:
    explicit KillCameraFinished(GameOverReason reason) : _reason(reason) {}

    GameOverReason Reason() const { return _reason; }

  private:
    GameOverReason _reason;
};

} // namespace Generic

namespace Generic
{

/// A hostage was killed, which loses the level. The object outlives the dispatch; do not keep the
/// pointer past it.
class HostageDownEvent final : public GameEvent
{
  public:
    HostageDownEvent(Engine::GameObject& hostage, bool isExplosion) : _hostage(&hostage), _isExplosion(isExplosion) {}

    /// The hostage's own object.
    Engine::GameObject& Hostage() const { return *_hostage; }
    /// Killed by an explosion rather than a bullet.
    bool IsExplosion() const { return _isExplosion; }

  private:
    Engine::GameObject* _hostage;
    bool _isExplosion;
};

} // namespace Generic
