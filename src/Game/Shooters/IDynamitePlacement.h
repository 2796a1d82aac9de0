#pragma once

#include <memory>

namespace Engine
{
class GameObject;
class Prefab;
} // namespace Engine

namespace Game::Shooters
{

/// What the dynamite shooter needs from the place-dynamite screen: whether another charge may go
/// down, the charge's template, and where to hand a placed charge. The live screen registers
/// itself with SetCurrent while it is shown.
class IDynamitePlacement
{
  public:
    virtual ~IDynamitePlacement() = default;

    virtual bool CanPlaceBomb() const = 0;
    virtual std::shared_ptr<const Engine::Prefab> DynamitePrefab() const = 0;
    /// A charge was just placed; the screen owns what happens to it from now on.
    virtual void BombPlaced(Engine::GameObject& dynamite) = 0;

    /// The live placement, or null when no place-dynamite screen is shown. Not owned.
    static IDynamitePlacement* Current() { return current; }
    static void SetCurrent(IDynamitePlacement* placement) { current = placement; }

  private:
    static inline IDynamitePlacement* current = nullptr;
};

} // namespace Game::Shooters
