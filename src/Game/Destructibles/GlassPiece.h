#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{
class Renderer;
}

namespace Game
{

/// One shard of a broken pane. Flies on its own (no physics body: shards are many and only for
/// show), tumbles, skids on the floor it fell from, then shrinks and fades and switches its object
/// off. Reused when the same pane is rebuilt; never allocates while flying.
class GlassPiece final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(GlassPiece)

  public:
    struct Launch
    {
        Engine::Vector3 position{};
        Engine::Quaternion rotation{};
        /// World size of the shard (the mesh is a unit triangle prism).
        Engine::Vector3 size = Engine::Vector3::One();
        Engine::Vector3 velocity{};
        /// Tumble axis (unit) and speed in degrees per second.
        Engine::Vector3 spinAxis = Engine::Vector3::Up();
        float spinSpeed = 0.0f;
        /// Seconds of game time before it is gone.
        float lifeTime = 1.5f;
        /// World height it lands on.
        float floorY = 0.0f;
        Engine::Color color = Engine::Color::White();
    };

    /// Fraction of the life spent shrinking and fading at the end.
    static constexpr float FadeFraction = 0.35f;

    /// Places the shard and sets it flying (activates its object).
    void Fly(const Launch& launch);
    /// Brings the end closer: at most `seconds` of life remain.
    void Hurry(float seconds);
    /// Ages the shard by `seconds` on top of its own clock, moving it as well.
    void Advance(float seconds);
    /// Switches it off at once.
    void Stop();

    bool IsFlying() const { return _flying; }
    float RemainingLife() const { return _lifeTime - _age; }
    Engine::Vector3 Velocity() const { return _velocity; }

    void Awake() override;
    void Update() override;

  private:
    void Step(float dt);

    Engine::Ref<Engine::Renderer> _renderer;
    Engine::Vector3 _position{};
    Engine::Quaternion _rotation{};
    Engine::Vector3 _localScale = Engine::Vector3::One();
    Engine::Vector3 _velocity{};
    Engine::Vector3 _spinAxis = Engine::Vector3::Up();
    float _spinSpeed = 0.0f;
    float _lifeTime = 0.0f;
    float _age = 0.0f;
    float _floorY = 0.0f;
    float _halfThickness = 0.0f;
    Engine::Color _color = Engine::Color::White();
    bool _flying = false;
};

} // namespace Game
