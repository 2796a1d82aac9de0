/*
 * Emits particles from a shape over time and in bursts, then ages and moves them on the CPU.
 * Update passes the frame's time to Simulate, which counts down the start delay, emits what falls
 * due and then steps each live particle, including those just emitted. Enabled systems sit in one
 * shared list that AllSystems exposes. The colour, size and world-space getters work out a
 * particle's present look from its age and the simulation space.
 */
#include "Engine/Render/ParticleSystem.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Record.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderList.h"

#include <cmath>

namespace Engine
{

SPIRE_RECORD(ParticleBurst, time, count, cycles, interval)

namespace
{
RenderList<ParticleSystem>& ParticleSystems()
{
    static RenderList<ParticleSystem> list;
    return list;
}

constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};
constexpr int kMaxParticlesCap = 10000;
uint32_t g_seedCounter = 0x9E3779B9u;
} // namespace

SPIRE_COMPONENT(ParticleSystem, _duration, _looping, _playOnAwake, _startDelay, _startLifetime, _startSpeed, _startSize,
                _startColor, _startColor2, _randomBetweenColors, _colorOverLifetime, _sizeOverLifetime,
                _gravityModifier, _drag, _rateOverTime, _bursts, _shape, _shapeAngle, _shapeRadius, _boxSize,
                _simulationSpace, _maxParticles, _additive, _sprite, _stretch, _useUnscaledTime)

void ParticleSystem::Awake()
{
    _maxParticles = Mathf::Clamp(_maxParticles, 1, kMaxParticlesCap);
    // Room for the full limit is reserved up front, so emitting during play does not reallocate.
    _particles.reserve(static_cast<size_t>(_maxParticles));
    // Particles draw their own numbers so effects never disturb the game's seeded generator.
    g_seedCounter = g_seedCounter * 1664525u + 1013904223u;
    // Xorshift never leaves a state of zero, so the lowest bit is forced on.
    _rng = g_seedCounter | 1u;
    if (_playOnAwake)
        Play();
}

void ParticleSystem::OnEnable()
{
    // The slot filed here is what OnDisable hands back to leave the list, so the two calls must
    // stay paired.
    ParticleSystems().Add(this, _listSlot);
}

void ParticleSystem::OnDisable()
{
    ParticleSystems().Remove(_listSlot);
}

void ParticleSystem::Update()
{
    Simulate(_useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

std::span<ParticleSystem* const> ParticleSystem::AllSystems()
{
    return ParticleSystems().Items();
}

void ParticleSystem::Play()
{
    // Playing again while already playing does not restart the clock or repeat the bursts.
    if (_playing)
        return;
    _playing = true;
    _time = 0.0f;
    _delayLeft = _startDelay;
    _emitCarry = 0.0f;
    // Bursts at time 0 go off as soon as the system plays.
    if (_delayLeft <= 0.0f)
        EmitBurstsBetween(-1.0f, 0.0f);
}

void ParticleSystem::Stop(bool clear)
{
    // Only emission ends here. Simulate keeps ageing and moving the live particles until they
    // expire, unless they are cleared.
    _playing = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear()
{
    _particles.clear();
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        EmitOne();
}

float ParticleSystem::NextFloat()
{
    // xorshift32
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so dividing by 2^24 gives a value from 0 up to but not
    // including 1.
    return static_cast<float>(_rng >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::RandomRange(Vector2 range)
{
    return range.x + (range.y - range.x) * NextFloat();
}

void ParticleSystem::EmitOne()
{
    if (_particles.capacity() == 0)
        _particles.reserve(static_cast<size_t>(Mathf::Clamp(_maxParticles, 1, kMaxParticlesCap)));
    // At the limit the new particle is dropped; no older one is replaced.
    if (static_cast<int>(_particles.size()) >= _maxParticles)
        return;

    Vector3 position{};
    Vector3 direction = Vector3::Forward();
    switch (_shape)
    {
        case ParticleShape::Cone: {
            const float a = NextFloat() * 2.0f * Mathf::PI;
            // The square root spreads points evenly over the disc; a plain random radius would
            // crowd them at the centre.
            const float r = _shapeRadius * Mathf::Sqrt(NextFloat());
            position = {std::cos(a) * r, std::sin(a) * r, 0.0f};
            // Uniform over the spherical cap of the cone's half angle.
            const float cosMax = std::cos(Mathf::Clamp(_shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
            // With a half angle of 90 degrees cosMax is 0, so a draw of 0.5 gives a cosine of 0.5,
            // or 60 degrees off the axis.
            const float cosTheta = 1.0f - NextFloat() * (1.0f - cosMax);
            const float sinTheta = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - cosTheta * cosTheta));
            const float phi = NextFloat() * 2.0f * Mathf::PI;
            direction = {std::cos(phi) * sinTheta, std::sin(phi) * sinTheta, cosTheta};
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            const float z = NextFloat() * 2.0f - 1.0f;
            const float phi = NextFloat() * 2.0f * Mathf::PI;
            const float s = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
            // A uniform z gives directions spread evenly over the sphere. The hemisphere folds the
            // lower half up, which keeps them even.
            direction = {std::cos(phi) * s, std::sin(phi) * s, _shape == ParticleShape::Hemisphere ? Mathf::Abs(z) : z};
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly.
            position = direction * (_shapeRadius * std::cbrt(NextFloat()));
            break;
        }
        case ParticleShape::Box:
            // Only the position varies in a box; the direction stays forward.
            position = {(NextFloat() - 0.5f) * _boxSize.x, (NextFloat() - 0.5f) * _boxSize.y,
                        (NextFloat() - 0.5f) * _boxSize.z};
            break;
    }

    Particle p;
    // The lower bound keeps age divided by lifetime finite in ColorOf and SizeOf.
    p.lifetime = Mathf::Max(0.001f, RandomRange(_startLifetime));
    p.size = RandomRange(_startSize);
    p.color = _randomBetweenColors ? Color::Lerp(_startColor, _startColor2, NextFloat()) : _startColor;
    Vector3 velocity = direction * RandomRange(_startSpeed);
    // World particles are placed once, at birth, and then ignore the emitter's movement. Local
    // ones keep emitter coordinates and follow it.
    if (_simulationSpace == ParticleSimulationSpace::World)
    {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(velocity);
    }
    else
    {
        p.position = position;
        p.velocity = velocity;
    }
    _particles.push_back(p);
}

void ParticleSystem::EmitBurstsBetween(float from, float to)
{
    // Fires every burst cycle whose time lies in (from, to].
    for (const ParticleBurst& b : _bursts)
    {
        // A cycle count below 1 still fires once. Time 0.5, interval 0.2 and 3 cycles give bursts
        // at 0.5, 0.7 and 0.9.
        for (int c = 0; c < Mathf::Max(b.cycles, 1); ++c)
        {
            const float at = b.time + static_cast<float>(c) * b.interval;
            // The open lower end stops a burst on the border of two steps from firing in both.
            // Callers pass -1 as the start to include time 0.
            if (at > from && at <= to)
                Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float seconds)
{
    if (seconds <= 0.0f)
        return;

    if (_playing)
    {
        float dt = seconds;
        if (_delayLeft > 0.0f)
        {
            _delayLeft -= dt;
            if (_delayLeft <= 0.0f)
            {
                // The part of the step left after the delay goes to emission: 0.01 s of delay in a
                // 0.03 s step leaves 0.02 s.
                dt = -_delayLeft;
                _delayLeft = 0.0f;
                EmitBurstsBetween(-1.0f, 0.0f);
            }
            else
                dt = 0.0f;
        }
        if (dt > 0.0f)
        {
            const float duration = Mathf::Max(_duration, 0.001f);
            // A one-shot system emits only for the time it has left: at 0.95 of a 1 s duration, a
            // 0.1 s step counts as 0.05.
            const float emitting = _looping ? dt : Mathf::Min(dt, duration - _time);
            _emitCarry += _rateOverTime * Mathf::Max(emitting, 0.0f);
            const int count = static_cast<int>(_emitCarry);
            // The fraction is carried over, so low rates still emit. At 10 per second and 0.016 s
            // steps the carry gains 0.16 a step, and the seventh step emits one.
            _emitCarry -= static_cast<float>(count);
            Emit(count);

            const float from = _time;
            float to = _time + dt;
            if (to >= duration && _looping)
            {
                // Wrap into the next cycle; bursts fire on both sides of the seam.
                EmitBurstsBetween(from, duration);
                // With a duration of 2, a step from 1.9 to 2.2 fires bursts in (1.9, 2], then
                // those from 0 to 0.2.
                to = std::fmod(to, duration);
                EmitBurstsBetween(-1.0f, to);
            }
            else
                EmitBurstsBetween(from, Mathf::Min(to, duration));
            _time = to;
            if (!_looping && _time >= duration)
            {
                _time = duration;
                _playing = false;
            }
        }
    }

    const Vector3 gravity = kGravity * (_gravityModifier * seconds);
    // Clamped at zero so that strong drag or a long step stops a particle instead of reversing it.
    // Drag 2 over 0.1 s keeps 0.8 of the velocity.
    const float keep = Mathf::Max(0.0f, 1.0f - _drag * seconds);
    // Local particles store velocity in emitter space, so world gravity is turned into that space
    // before it is added.
    const Vector3 localGravity = _simulationSpace == ParticleSimulationSpace::Local
                                     ? GetTransform().InverseTransformDirection(gravity)
                                     : gravity;
    for (size_t i = 0; i < _particles.size();)
    {
        Particle& p = _particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime)
        {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put because the particle moved in has not been stepped yet.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += localGravity;
        p.velocity *= keep;
        p.position += p.velocity * seconds;
        ++i;
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const
{
    if (_colorOverLifetime.empty())
        return p.color;
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    if (_colorOverLifetime.size() == 1)
        return p.color * _colorOverLifetime[0];
    const float scaled = t * static_cast<float>(_colorOverLifetime.size() - 1);
    // Stopping at the second-last key keeps k + 1 in range at the end of life. With three keys and
    // t = 0.75, scaled is 1.5, which blends keys 1 and 2 halfway.
    const auto k = static_cast<size_t>(Mathf::Min(scaled, static_cast<float>(_colorOverLifetime.size() - 2)));
    return p.color * Color::Lerp(_colorOverLifetime[k], _colorOverLifetime[k + 1], scaled - static_cast<float>(k));
}

float ParticleSystem::SizeOf(const Particle& p) const
{
    // Without a curve the size drawn at birth holds for life; otherwise the curve multiplies it.
    if (_sizeOverLifetime.Length() == 0)
        return p.size;
    return p.size * _sizeOverLifetime.Evaluate(Mathf::Clamp01(p.age / p.lifetime));
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const
{
    if (_simulationSpace == ParticleSimulationSpace::World)
        return p.position;
    return GetTransform().TransformPoint(p.position);
}

Vector3 ParticleSystem::WorldVelocity(const Particle& p) const
{
    if (_simulationSpace == ParticleSimulationSpace::World)
        return p.velocity;
    return GetTransform().TransformDirection(p.velocity);
}

} // namespace Engine
