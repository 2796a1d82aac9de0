#pragma once

namespace Game
{

/// A chunk element that its chunk switches on when the player arrives and off when the player
/// leaves (glass, breakable walls, loose props). Implemented by components.
class IActivatedElement
{
  public:
    virtual ~IActivatedElement() = default;
    /// Once, when the chunk initialises (before it is measured).
    virtual void Init() = 0;
    virtual void Enable() = 0;
    /// True when the element wants UpdateDisable calls for the chunk's switch-off window.
    virtual bool Disable() = 0;
    virtual void UpdateDisable(float deltaTime) = 0;
};

} // namespace Game
