#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Content/JsonFwd.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Sequence.h"
#include "Game/Pool/PoolItemType.h"

namespace Engine
{
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game::Shooters
{

/// A tuning number content may not set below `Min`: loading it below names the file and field.
template <class T, T Min> struct AtLeast
{
    T value{};
};

/// A pool item kind that must be a bullet (a player bullet, or the enemy bullet on an enemy gun).
struct BulletItemType
{
    Pool::PoolItemType value = Pool::PoolItemType::PlayerPistolBullet;
};

/// True for the pool kinds that are player bullets.
bool IsPlayerBullet(Pool::PoolItemType type);

/// The tuning and effect points of one weapon model; values come with each weapon skin. Code that
/// sets values directly may set anything: the gun shooter checks them once when it takes the
/// weapon (see DirectShooter).
class WeaponData final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(WeaponData)

  public:
    /// The muzzle, or the weapon's own transform when none is set.
    Engine::Transform& ShootPoint() const;
    Pool::PoolItemType ShootEffect() const { return _shootEffect; }
    Pool::PoolItemType BulletShellPrefab() const { return _bulletShellPrefab; }
    Pool::PoolItemType BulletPrefab() const { return _bulletPrefab.value; }
    float BulletSpeed() const { return _bulletSpeed.value; }
    float BulletImpulse() const { return _bulletImpulse.value; }
    float ShootRate() const { return _shootRate.value; }
    int BurstCount() const { return _burstCount.value; }
    float BurstRate() const { return _burstRate; }
    float Dispersion() const { return _dispersion.value; }
    int FirstShotInTapDirectionRate() const { return _firstShotInTapDirectionRate.value; }
    float ShakeDuration() const { return _shakeDuration.value; }
    float ShakeStrength() const { return _shakeStrength; }
    float ShakeResetDuration() const { return _shakeResetDuration.value; }
    bool IsNormalDistribution() const { return _isNormalDistribution; }
    int NormalDistributionN() const { return _normalDistributionN.value; }

    void SetShootPoint(Engine::Transform* point) { _shootPoint = point; }
    void SetBulletPrefab(Pool::PoolItemType type) { _bulletPrefab.value = type; }
    void SetBulletSpeed(float speed) { _bulletSpeed.value = speed; }
    void SetShootRate(float seconds) { _shootRate.value = seconds; }
    void SetBurst(int count, float rate)
    {
        _burstCount.value = count;
        _burstRate = rate;
    }
    void SetDispersion(float dispersion, bool normal = false, int samples = 4)
    {
        _dispersion.value = dispersion;
        _isNormalDistribution = normal;
        _normalDistributionN.value = samples;
    }
    void SetFirstShotInTapDirectionRate(int rate) { _firstShotInTapDirectionRate.value = rate; }
    void SetShake(float duration, float strength, float resetDuration)
    {
        _shakeDuration.value = duration;
        _shakeStrength = strength;
        _shakeResetDuration.value = resetDuration;
    }
    /// The holder that recoil moves (the main camera holder in play); may be null.
    void SetCameraParent(Engine::Transform* holder) { _cameraParent = holder; }

    /// Muzzle flash and spent shell from the pool (the weapon's own flash when the pool has none),
    /// and the camera recoil.
    void ShootEffects();

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<Engine::Transform> _shootPoint;
    Pool::PoolItemType _shootEffect = Pool::PoolItemType::PlayerPistolShootEffect;
    Engine::Ref<Engine::Transform> _bulletShellPoint;
    Pool::PoolItemType _bulletShellPrefab = Pool::PoolItemType::PlayerPistolBulletShell;
    BulletItemType _bulletPrefab;
    /// Played when the pool hands out no muzzle flash; may be unset.
    Engine::Ref<Engine::ParticleSystem> _muzzleFlash;
    AtLeast<float, 0.0f> _bulletSpeed{60.0f};
    AtLeast<float, 0.0f> _bulletImpulse{10.0f};
    AtLeast<float, 0.0f> _shootRate{0.3f};
    AtLeast<int, 1> _burstCount{1};
    float _burstRate = 0.0f;
    AtLeast<float, 0.0f> _dispersion{0.0f};
    AtLeast<int, 0> _firstShotInTapDirectionRate{1};
    AtLeast<float, 0.0f> _shakeDuration{0.05f};
    float _shakeStrength = 0.0f;
    AtLeast<float, 0.0f> _shakeResetDuration{0.1f};
    bool _isNormalDistribution = false;
    AtLeast<int, 1> _normalDistributionN{4};

    Engine::Ref<Engine::Transform> _cameraParent;
    Engine::Sequence _shootSequence1;
    Engine::Sequence _shootSequence2;
};

} // namespace Game::Shooters

namespace Engine
{
template <class T> struct FieldCodec;

template <class T, T Min> struct FieldCodec<Game::Shooters::AtLeast<T, Min>>
{
    static void Read(const Json& json, Game::Shooters::AtLeast<T, Min>& out);
    static void Write(Json& json, Game::Shooters::AtLeast<T, Min> value);
};
template <> struct FieldCodec<Game::Shooters::BulletItemType>
{
    static void Read(const Json& json, Game::Shooters::BulletItemType& out);
    static void Write(Json& json, Game::Shooters::BulletItemType value);
};
} // namespace Engine
