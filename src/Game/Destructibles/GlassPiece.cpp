/*
 * Moves one glass shard with its own simple motion instead of a Rigidbody. Fly stores the launch
 * values and shows the object, Update runs a Step per frame, and Stop hides it when its life ends,
 * ready for another Fly. Position and rotation are held here in world space and overwrite the
 * transform at each step, so changes made to it from outside do not last during flight.
 */
#include "Game/Destructibles/GlassPiece.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Render/MaterialPropertyBlock.h"
#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Game
{

SPIRE_COMPONENT(GlassPiece)

namespace
{
constexpr float Gravity = 9.81f;
// Glass is light and flat: a little air drag keeps shards from flying off like bullets.
constexpr float AirDrag = 0.6f;
constexpr float Bounce = 0.25f;
constexpr float FloorFriction = 0.55f;
} // namespace

void GlassPiece::Awake()
{
    _renderer = GetComponent<Engine::Renderer>();
}

void GlassPiece::Fly(const Launch& launch)
{
    Engine::Transform& transform = GetTransform();
    _position = launch.position;
    _rotation = launch.rotation;
    const Engine::Transform* parent = transform.Parent();
    const Engine::Vector3 parentScale = parent ? parent->LossyScale() : Engine::Vector3::One();
    // The launch size is in world units but the transform takes a local scale: 0.6 under a parent
    // scaled by 2 becomes 0.3. The lower bound prevents division by zero.
    _localScale = {launch.size.x / std::max(parentScale.x, 1e-4f), launch.size.y / std::max(parentScale.y, 1e-4f),
                   launch.size.z / std::max(parentScale.z, 1e-4f)};
    _velocity = launch.velocity;
    _spinAxis = launch.spinAxis;
    _spinSpeed = launch.spinSpeed;
    // Kept above zero because the fade in Step divides by it.
    _lifeTime = std::max(launch.lifeTime, 0.01f);
    _age = 0.0f;
    _floorY = launch.floorY;
    _halfThickness = std::max(launch.size.z, 0.01f) * 0.5f;
    _color = launch.color;
    _flying = true;

    transform.SetPositionAndRotation(_position, _rotation);
    transform.SetLocalScale(_localScale);
    // Colours this shard alone through a property block, and restores the full alpha if an earlier
    // flight faded it.
    if (Engine::Renderer* renderer = _renderer.Get())
    {
        Engine::MaterialPropertyBlock block;
        block.SetColor(Engine::MaterialPropertyBlock::ColorId(), _color);
        renderer->SetPropertyBlock(block);
    }
    GetGameObject().SetActive(true);
}

void GlassPiece::Hurry(float seconds)
{
    // Only ever shortens a life: with a lifetime of 1.5 and an age of 0.2, Hurry(0.5) sets the age
    // to 1.0.
    if (_flying && RemainingLife() > seconds)
        _age = _lifeTime - std::max(seconds, 0.0f);
}

void GlassPiece::Advance(float seconds)
{
    if (_flying && seconds > 0.0f)
        Step(seconds);
}

void GlassPiece::Stop()
{
    _flying = false;
    GetGameObject().SetActive(false);
}

void GlassPiece::Update()
{
    if (_flying)
        Step(Engine::Time::DeltaTime());
}

void GlassPiece::Step(float dt)
{
    _age += dt;
    if (_age >= _lifeTime)
    {
        Stop();
        return;
    }

    _velocity.y -= Gravity * dt;
    // Dividing keeps the factor between 0 and 1 however long the step, so drag cannot reverse the
    // motion.
    _velocity *= 1.0f / (1.0f + AirDrag * dt);
    _position += _velocity * dt;
    if (_position.y < _floorY + _halfThickness)
    {
        // Skid and settle on the floor the pane stood on rather than sinking through it.
        _position.y = _floorY + _halfThickness;
        // A quarter of the landing speed comes back up, and rebounds under 0.3 are dropped, so
        // shards landing slower than 1.2 do not bounce.
        if (_velocity.y < 0.0f)
            _velocity.y = -_velocity.y * Bounce;
        if (_velocity.y < 0.3f)
            _velocity.y = 0.0f;
        // A step of 0.02 keeps about 91 percent of the skid and spin. The clamp matters for steps
        // beyond about 0.23, where the factor would turn negative.
        const float keep = std::max(0.0f, 1.0f - FloorFriction * 8.0f * dt);
        _velocity.x *= keep;
        _velocity.z *= keep;
        _spinSpeed *= keep;
    }
    _rotation = Engine::Quaternion::AngleAxis(_spinSpeed * dt, _spinAxis) * _rotation;

    Engine::Transform& transform = GetTransform();
    transform.SetPositionAndRotation(_position, _rotation);

    const float fadeStart = _lifeTime * (1.0f - FadeFraction);
    if (_age > fadeStart)
    {
        // Squaring t makes the fade start gently: halfway through, 75 percent of size and alpha
        // remain, and none at the end.
        const float t = Engine::Mathf::Clamp01((_age - fadeStart) / (_lifeTime * FadeFraction));
        const float keep = 1.0f - t * t;
        transform.SetLocalScale(_localScale * keep);
        if (Engine::Renderer* renderer = _renderer.Get())
        {
            Engine::MaterialPropertyBlock block = renderer->PropertyBlock();
            block.SetColor(Engine::MaterialPropertyBlock::ColorId(), _color.WithAlpha(_color.a * keep));
            renderer->SetPropertyBlock(block);
        }
    }
}

} // namespace Game
