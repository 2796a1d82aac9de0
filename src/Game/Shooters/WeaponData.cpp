/*
 * Plays what a shot looks like on one weapon model and checks the weapon's tuning values as they
 * load. ShootEffects places the flash and shell from the bullet pool, then kicks the camera holder
 * with two parallel sequences, one for position and one for rotation. The codecs at the end do the
 * range checks on reading; the setters in the header bypass them.
 */
#include "Game/Shooters/WeaponData.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Bullets/IBulletPool.h"
#include "SceneLinks.h"

#include <string>

namespace Game::Shooters
{

// The camera holder and the two recoil sequences are not in this list: they are set at run time,
// by Awake, SetCameraParent and ShootEffects.
SPIRE_COMPONENT(WeaponData, _shootPoint, _shootEffect, _bulletShellPoint, _bulletShellPrefab, _bulletPrefab,
                _muzzleFlash, _bulletSpeed, _bulletImpulse, _shootRate, _burstCount, _burstRate, _dispersion,
                _firstShotInTapDirectionRate, _shakeDuration, _shakeStrength, _shakeResetDuration,
                _isNormalDistribution, _normalDistributionN)

bool IsPlayerBullet(Pool::PoolItemType type)
{
    using Pool::PoolItemType;
    // EnemyPistolBullet gives false here, although the BulletItemType codec below accepts it.
    return type == PoolItemType::PlayerPistolBullet || type == PoolItemType::PlayerShotgunBullet ||
           type == PoolItemType::SuperBullet || type == PoolItemType::SuperBulletShotgun;
}

Engine::Transform& WeaponData::ShootPoint() const
{
    Engine::Transform* point = _shootPoint.Get();
    return point ? *point : GetTransform();
}

void WeaponData::Awake()
{
    // The holder the recoil kicks is the scene's camera holder unless code gave another.
    if (!_cameraParent)
        _cameraParent = SceneLinks::MainCameraHolder;
}

void WeaponData::OnDestroy()
{
    // The sequences move the camera holder, which is not part of this component's state and can
    // outlive it.
    _shootSequence1.Kill();
    _shootSequence2.Kill();
}

void WeaponData::ShootEffects()
{
    Engine::Transform& muzzle = ShootPoint();
    Engine::GameObject* flash = nullptr;
    // Without a pool there is no flash and no shell; `flash` stays null, which lets the weapon's
    // own particles stand in below.
    if (Bullets::IBulletPool* pool = Bullets::IBulletPool::Current())
    {
        flash = pool->SpawnObject(_shootEffect, muzzle.Position(), muzzle.Rotation());
        if (flash)
        {
            Engine::Transform& t = flash->GetTransform();
            // Parenting makes the flash follow the muzzle. Passing false keeps the local values,
            // which were world ones until now, so position, rotation and scale are reset straight
            // after.
            t.SetParent(&muzzle, false);
            t.SetLocalPositionAndRotation({}, Engine::Quaternion::Identity());
            t.SetLocalScale(Engine::Vector3::One());
        }
        // The shell is not parented, so it stays behind in the world when the gun moves.
        Engine::Transform& shellPoint = _bulletShellPoint ? *_bulletShellPoint : muzzle;
        pool->SpawnObject(_bulletShellPrefab, shellPoint.Position(), shellPoint.Rotation());
    }
    if (!flash && _muzzleFlash)
        _muzzleFlash->Emit(8);

    Engine::Transform* holder = _cameraParent.Get();
    if (!holder)
        return;
    const float duration = _shakeDuration.value;
    const float reset = _shakeResetDuration.value;
    // A shot during an earlier recoil replaces it; otherwise two sequences would pull the holder
    // to different places. The second leg ends at local zero, so quick shots do not add up, and
    // the holder's rest pose has to be local zero. With strength 0.1 and the default times, it
    // goes to (0, -0.1, 0.1) in 0.05 s and returns in 0.1 s.
    _shootSequence1.Kill();
    _shootSequence1 = Engine::Tweens::NewSequence();
    _shootSequence1
        .Append(Engine::Tweens::LocalMove(*holder, {0.0f, -_shakeStrength, _shakeStrength}, duration)
                    .SetEase(Engine::Ease::OutCubic))
        .Append(Engine::Tweens::LocalMove(*holder, Engine::Vector3{}, reset).SetEase(Engine::Ease::OutCubic));
    _shootSequence2.Kill();
    // Tilts in step with the move, by three degrees for each unit of strength: 0.1 gives 0.3
    // degrees about x.
    _shootSequence2 = Engine::Tweens::NewSequence();
    _shootSequence2
        .Append(Engine::Tweens::LocalRotate(*holder, Engine::Vector3{3.0f * _shakeStrength, 0.0f, 0.0f}, duration)
                    .SetEase(Engine::Ease::OutCubic))
        .Append(Engine::Tweens::LocalRotate(*holder, Engine::Vector3{}, reset).SetEase(Engine::Ease::OutCubic));
}

} // namespace Game::Shooters

namespace Engine
{

template <class T, T Min>
void FieldCodec<Game::Shooters::AtLeast<T, Min>>::Read(const Json& json, Game::Shooters::AtLeast<T, Min>& out)
{
    // With a `Min` of 1, a burst count of 0 fails the test and 1 passes.
    T value{};
    FieldCodec<T>::Read(json, value);
    // Written so that NaN fails too.
    if (!(value >= Min))
        Content::Fail("must be at least " + std::to_string(Min) + ", got " + std::to_string(value));
    out.value = value;
}

template <class T, T Min>
void FieldCodec<Game::Shooters::AtLeast<T, Min>>::Write(Json& json, Game::Shooters::AtLeast<T, Min> value)
{
    // No range check on the way out: a value put in by a setter is written as it is.
    FieldCodec<T>::Write(json, value.value);
}

// The template bodies live in this source file, so each type and minimum pair used by a field
// needs a line here, or it will not link.
template struct FieldCodec<Game::Shooters::AtLeast<float, 0.0f>>;
template struct FieldCodec<Game::Shooters::AtLeast<int, 0>>;
template struct FieldCodec<Game::Shooters::AtLeast<int, 1>>;

void FieldCodec<Game::Shooters::BulletItemType>::Read(const Json& json, Game::Shooters::BulletItemType& out)
{
    // The enum codec parses the kind first; the test below then narrows it to bullets.
    Game::Pool::PoolItemType type{};
    FieldCodec<Game::Pool::PoolItemType>::Read(json, type);
    // Enemy guns carry a WeaponData too; the gun shooter refuses an enemy bullet when it takes a gun.
    if (!Game::Shooters::IsPlayerBullet(type) && type != Game::Pool::PoolItemType::EnemyPistolBullet)
        Content::Fail("must be a bullet (PlayerPistolBullet, PlayerShotgunBullet, SuperBullet, "
                      "SuperBulletShotgun, or EnemyPistolBullet on an enemy gun), got " +
                      Content::Describe(json));
    out.value = type;
}

void FieldCodec<Game::Shooters::BulletItemType>::Write(Json& json, Game::Shooters::BulletItemType value)
{
    FieldCodec<Game::Pool::PoolItemType>::Write(json, value.value);
}

} // namespace Engine
