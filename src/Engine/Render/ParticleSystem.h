#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine
{

/// Where new particles start and which way they fly, in the emitter's space (+Z is its facing).
enum class ParticleShape
{
    /// Out of a disc of `_shapeRadius` within `_shapeAngle` degrees of +Z (muzzle flashes, sparks).
    Cone = 0,
    /// From inside a ball of `_shapeRadius`, in every direction (explosions, blood).
    Sphere = 1,
    /// As Sphere, the half toward +Z only.
    Hemisphere = 2,
    /// From inside a box of `_boxSize`, along +Z (fire along a ledge).
    Box = 3,
};

enum class ParticleSimulationSpace
{
    /// Particles move with the emitter.
    Local = 0,
    /// Particles stay where they were emitted (smoke behind a moving emitter).
    World = 1,
};

/// How one particle is drawn: a camera-facing square textured in the shader.
enum class ParticleSprite
{
    /// A round blob with a soft edge (flashes, fire, smoke).
    Soft = 0,
    /// A round dot with a hard edge (blood, sparks).
    Disc = 1,
    /// A solid square (shells, debris).
    Square = 2,
};

struct ParticleBurst
{
    /// Seconds into the cycle.
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    /// Seconds between the cycles of the burst.
    float interval = 0.1f;
};

/// One live particle. Position and velocity are in the simulation space.
struct Particle
{
    Vector3 position{};
    Vector3 velocity{};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::White();
};

/// CPU particles drawn as camera-facing billboards: a continuous rate and timed bursts, a start
/// lifetime, speed, size and colour (each a random pick within a range), gravity and drag, and
/// colour and size over the particle's life. Runs on game time (slow motion slows it) unless told
/// otherwise. Never allocates after Awake: the pool holds `_maxParticles`.
class ParticleSystem final : public Component
{
    SPIRE_COMPONENT_BODY(ParticleSystem)

  public:
    void Play();
    /// Stops emitting; the particles in flight live out their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Advances by `seconds` (the frame loop calls it from Update with the frame's delta).
    void Simulate(float seconds);

    bool IsPlaying() const { return _playing; }
    /// Playing, or particles still in flight.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> Particles() const { return _particles; }
    /// Seconds since Play (after the start delay); wraps with the duration when looping.
    float PlaybackTime() const { return _time; }

    ParticleSimulationSpace SimulationSpace() const { return _simulationSpace; }
    ParticleSprite Sprite() const { return _sprite; }
    bool Additive() const { return _additive; }
    float Stretch() const { return _stretch; }
    /// Colour and size of a particle now, after colour and size over lifetime.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    /// Where a particle is in the world (simulation space applied).
    Vector3 WorldPosition(const Particle& p) const;
    Vector3 WorldVelocity(const Particle& p) const;

    void SetRateOverTime(float perSecond) { _rateOverTime = perSecond; }
    void SetAdditive(bool additive) { _additive = additive; }
    void SetStartColor(Color color) { _startColor = color; }
    void SetLooping(bool looping) { _looping = looping; }
    void SetDuration(float seconds) { _duration = seconds; }

    /// Every enabled system on an active object.
    static std::span<ParticleSystem* const> AllSystems();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void EmitOne();
    float NextFloat();
    float RandomRange(Vector2 range);
    void EmitBurstsBetween(float from, float to);

    float _duration = 1.0f;
    bool _looping = true;
    bool _playOnAwake = true;
    float _startDelay = 0.0f;
    Vector2 _startLifetime{1.0f, 1.0f};
    Vector2 _startSpeed{2.0f, 4.0f};
    Vector2 _startSize{0.2f, 0.4f};
    Color _startColor = Color::White();
    /// Picked per particle between _startColor and this one (same colour by default).
    Color _startColor2 = Color::White();
    bool _randomBetweenColors = false;
    /// Evenly spaced keys multiplied into the colour over the particle's life; none keeps it.
    std::vector<Color> _colorOverLifetime;
    /// Multiplies the size over the particle's life (normalised time 0..1); empty keeps it.
    AnimationCurve _sizeOverLifetime;
    float _gravityModifier = 0.0f;
    /// Fraction of speed lost per second.
    float _drag = 0.0f;
    float _rateOverTime = 10.0f;
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape = ParticleShape::Cone;
    float _shapeAngle = 25.0f;
    float _shapeRadius = 0.1f;
    Vector3 _boxSize{1.0f, 1.0f, 1.0f};
    ParticleSimulationSpace _simulationSpace = ParticleSimulationSpace::World;
    int _maxParticles = 200;
    bool _additive = false;
    ParticleSprite _sprite = ParticleSprite::Soft;
    /// Billboards stretch along their velocity by this many seconds of travel (sparks, tracers).
    float _stretch = 0.0f;
    bool _useUnscaledTime = false;

    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _emitCarry = 0.0f;
    uint32_t _rng = 0;
    int _listSlot = -1;
};

} // namespace Engine
