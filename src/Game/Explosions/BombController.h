#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace Game::Configs
{
class BombInfo;
}

namespace Game::Explosions
{

/// A thrown bomb. It wears the player's current bomb skin and reports what it hits; the game
/// controller listens while a fight runs and removes the bomb.
class BombController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(BombController)

  public:
    /// (the object hit, the bomb's object, the first contact point), for every bomb.
    static inline Engine::Event<Engine::GameObject&, Engine::GameObject&, Engine::Vector3> CollisionOccurred;

    /// The skin it was made with; null without a bomb catalogue.
    const Configs::BombInfo* BombInfo() const { return _bombInfo; }

    void Awake() override;
    bool WantsUpdates() const override { return false; }
    void OnCollisionEnter(const Engine::Collision& collision) override;

  private:
    Engine::Ref<Engine::Transform> _bombRoot;
    const Configs::BombInfo* _bombInfo = nullptr;
};

} // namespace Game::Explosions
