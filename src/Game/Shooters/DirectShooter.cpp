/*
 * Turns accepted taps into timed pulls and follows their bullets to a hit or a miss. Shoot checks
 * the fire rate, turns the character and queues a Pull; Advance, called at once by Shoot and then
 * each frame by Update, waits out the delay, fires the bullets and ends in FinishPull, which moves
 * the pull's burst to the list that Update keeps watching. Event handlers may call Shoot again in
 * the middle of this, so pulls and bursts are held by pointer and loops go by index.
 */
#include "Game/Shooters/DirectShooter.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Haptics/Haptics.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Bullets/BulletController.h"
#include "Game/Camera/KillEnemyCameraAnimator.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/RunReport.h"
#include "Game/Shooters/BulletFactory.h"
#include "Game/Shooters/WeaponData.h"
#include "Game/WeaponHolder.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "SceneLinks.h"
#include "Var.h"

#include <algorithm>

namespace Game::Shooters
{

namespace
{
// A pull rarely overlaps more than one other.
constexpr size_t kReservedPulls = 8;

/// The skin whose gun sound plays: the trial weapon while one is lent, else the equipped one.
const Configs::WeaponSkinInfo* SoundSkin()
{
    // An id of -1 means no weapon is lent. A missing config or an id it doesn't know falls through
    // to the equipped skin, so a bad trial id still gives a sound.
    if (GlobalSettings::BoosterWeaponId != -1)
    {
        const auto& config = GlobalSettings::weaponCustomizationConfig;
        if (const Configs::WeaponSkinInfo* trial =
                config ? config->FindSkinInfo(GlobalSettings::BoosterWeaponId) : nullptr)
            return trial;
    }
    return GlobalSettings::GetCurrentWeaponSkinInfo();
}
} // namespace

const char* DirectShooter::ShotSoundName(Configs::GunType type)
{
    switch (type)
    {
        case Configs::GunType::Pistol:
            return "PistolShot";
        case Configs::GunType::Automate:
            return "AutomaticShot";
        case Configs::GunType::Shotgun:
            return "ShotgunShot";
    }
    // Reached only by a value outside the enumerators; the switch has no default so that compilers
    // can warn about a newly added gun type.
    return "PistolShot";
}

DirectShooter::Tuning DirectShooter::CheckedTuning(const WeaponData& weapon)
{
    const std::string& name = weapon.GetGameObject().Name();
    // Returns the value itself, or logs and returns the floor: a burst count of 0 is played as 1.
    // A float NaN fails the comparison and is replaced as well.
    auto atLeast = [&](const char* field, auto value, decltype(value) floor) {
        if (value >= floor)
            return value;
        Engine::Log::Error("Weapon '{}': {} is {}, below {}; playing it as {}", name, field, value, floor, floor);
        return floor;
    };
    Tuning t;
    t.shootRate = atLeast("_shootRate", weapon.ShootRate(), 0.0f);
    t.burstCount = atLeast("_burstCount", weapon.BurstCount(), 1);
    // Taken unchecked because zero and below have a meaning: Advance then fires the whole pull at
    // once.
    t.burstRate = weapon.BurstRate();
    t.dispersion = atLeast("_dispersion", weapon.Dispersion(), 0.0f);
    t.firstShotInTapDirectionRate = atLeast("_firstShotInTapDirectionRate", weapon.FirstShotInTapDirectionRate(), 0);
    t.isNormalDistribution = weapon.IsNormalDistribution();
    t.normalDistributionN = atLeast("_normalDistributionN", weapon.NormalDistributionN(), 1);
    t.bulletSpeed = atLeast("_bulletSpeed", weapon.BulletSpeed(), 0.0f);
    t.bulletImpulse = atLeast("_bulletImpulse", weapon.BulletImpulse(), 0.0f);
    if (!IsPlayerBullet(weapon.BulletPrefab()))
        Engine::Log::Error("Weapon '{}': _bulletPrefab {} is not a player bullet; its shots fire nothing", name,
                           static_cast<int>(weapon.BulletPrefab()));
    return t;
}

DirectShooter::DirectShooter(const DirectShooterInitializer& initializer, WeaponData& weapon,
                             Engine::Transform* character)
    : Shooter(initializer), _params(initializer), _character(character),
      _characterRest(character ? character->LocalRotation() : Engine::Quaternion::Identity()),
      _lastShootTime(Engine::Time::GameTime())
{
    // Starting from the construction time means a tap within the first shootRate seconds of the
    // shooter's life is refused too.
    _pulls.reserve(kReservedPulls);
    TakeWeapon(weapon);
}

void DirectShooter::TakeWeapon(WeaponData& weapon)
{
    // Everything tied to the model is renewed together: tuning, audio source and the report flags.
    // Keeping any of them from the previous weapon would mix two guns.
    _weaponData = &weapon;
    _tuning = CheckedTuning(weapon);
    Engine::GameObject& model = weapon.GetGameObject();
    Engine::AudioSource* audio = model.GetComponent<Engine::AudioSource>();
    _audio = audio ? audio : &model.AddComponent<Engine::AudioSource>();
    // A bad bullet kind was just reported; a pool without the kind is reported once, on the shot.
    _reportedNoBullet = !IsPlayerBullet(weapon.BulletPrefab());
    _reportedNoWeapon = false;
}

WeaponData* DirectShooter::CurrentWeapon()
{
    if (WeaponData* weapon = _weaponData.Get())
        return weapon;
    // The held reference is empty, so the holder's present model is adopted with its own tuning.
    // Null is returned when there is no holder or it has no weapon, and callers must handle that.
    WeaponHolder* holder = SceneLinks::WeaponHolder.Get();
    WeaponData* next = holder ? holder->CurrentWeapon() : nullptr;
    if (next)
        TakeWeapon(*next);
    return next;
}

DirectShooter::~DirectShooter()
{
    // The turn sequence carries this shooter as its id; killing it here keeps it from running on
    // after the shooter is gone.
    Engine::Tweens::Kill(this);
}

void DirectShooter::Show()
{
    Shooter::Show();
    if (_params.ExplosionsEnabled)
        Var::SetBombInfoId(_params.BombConfigIndex);
}

void DirectShooter::Shoot(const Engine::RaycastHit& hitInfo)
{
    WeaponData* weapon = CurrentWeapon();
    if (!weapon)
    {
        if (!_reportedNoWeapon)
            Engine::Log::Error("DirectShooter: the weapon model is gone; taps fire nothing");
        _reportedNoWeapon = true;
        return;
    }
    const float now = Engine::Time::GameTime();
    // Refused taps return before the time and the counter change, so they neither extend the wait
    // nor count toward the exact-aim rhythm. At a rate of 0.5, taps at 1.0, 1.3 and 1.5 fire the
    // first and the third.
    if (now - _lastShootTime < _tuning.shootRate)
        return;
    _lastShootTime = now;
    ++_shotsMade;
    if (WeaponHolder* holder = SceneLinks::WeaponHolder.Get())
        holder->Shoot();

    const Engine::Vector3 direction = (hitInfo.point - weapon->ShootPoint().Position()).Normalized();
    RotateWeapon(direction, *weapon);

    Pull* pull = _pulls.emplace_back(std::make_unique<Pull>()).get();
    // Only the point is kept, since the hit's collider pointer is not valid after this call.
    pull->target = hitInfo.point;
    // With no delay the first step runs now, so a shotgun's pellets leave in the tap's frame.
    if (Advance(*pull, 0.0f, *weapon))
        std::erase_if(_pulls, [pull](const std::unique_ptr<Pull>& p) { return p.get() == pull; });
}

void DirectShooter::Update()
{
    // Without a weapon the unfinished pulls are dropped, but bursts already handed over are still
    // watched below, so their misses are still reported.
    if (WeaponData* weapon = CurrentWeapon())
    {
        const float dt = Engine::Time::DeltaTime();
        // Index loop: a handler of a shot notification may tap again and add a pull.
        for (size_t i = 0; i < _pulls.size();)
        {
            // After an erase the next pull slides into slot i, so i advances only when the pull
            // stays. Pulls added by a handler go to the end and leave the index valid.
            if (Advance(*_pulls[i], dt, *weapon))
                _pulls.erase(_pulls.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
    else
        _pulls.clear();
    // Runs after the pulls, so a burst finished this frame is watched from this frame on. The
    // index also survives a ShotMissed handler whose tap appends a burst.
    for (size_t i = 0; i < _bursts.size(); ++i)
        _bursts[i]->Update();
}

bool DirectShooter::Advance(Pull& pull, float deltaTime, WeaponData& weapon)
{
    pull.elapsed += deltaTime;
    if (!pull.started)
    {
        if (pull.elapsed < _params.ShootDelay)
            return false;
        pull.started = true;
        pull.burst = std::make_unique<WeaponBurst>([this] {
            Analytics::LogAnalytics::PlayerShotMissed();
            RunReport::CountMiss();
            ShotMissed.Invoke();
        });
        // Aim again from where the muzzle is now: the gun has turned since the tap.
        pull.direction = (pull.target - weapon.ShootPoint().Position()).Normalized();
        // ShotStarted is raised before any bullet leaves, and started is already set, so it comes
        // once per pull.
        StartShoot();
    }
    const Engine::Vector3 direction = pull.direction;
    const int count = _tuning.burstCount;
    const bool shotgun = count > 1;
    // Salvo branch: all bullets leave in one step, and effects, sound and haptics play once for
    // the lot instead of once per bullet.
    if (_tuning.burstRate <= 0.0f)
    {
        for (int i = 0; i < count; ++i)
            SingleShot(weapon, direction, *pull.burst, i == 0 && ExactAimPull());
        pull.nextBullet = count;
        weapon.ShootEffects();
        PlayShotSound(weapon);
        if (RemoteConfigWrapper::ShotsHapticEnabled())
            Engine::Haptics::PlayTransient(shotgun ? 0.7f : 0.6f, shotgun ? 0.0f : 0.2f);
        FinishPull(pull);
        return true;
    }
    const float sinceStart = pull.elapsed - _params.ShootDelay;
    // A loop rather than a single test, so a long frame catches up on bullets already due. With 3
    // bullets 0.1 apart they are due at 0, 0.1 and 0.2; a frame landing at 0.25 fires whatever is
    // left of them.
    while (pull.nextBullet < count && sinceStart >= pull.nextBullet * _tuning.burstRate)
    {
        SingleShot(weapon, direction, *pull.burst, pull.nextBullet == 0 && ExactAimPull());
        ++pull.nextBullet;
        weapon.ShootEffects();
        PlayShotSound(weapon);
        if (RemoteConfigWrapper::ShotsHapticEnabled())
            Engine::Haptics::PlayTransient(0.6f, 0.2f);
    }
    // The pull also lasts one interval beyond its last bullet: in the same example it finishes at
    // 0.3, not 0.2.
    if (pull.nextBullet < count || sinceStart < count * _tuning.burstRate)
        return false;
    FinishPull(pull);
    return true;
}

void DirectShooter::FinishPull(Pull& pull)
{
    // The burst goes to the watch list before ShotPerformed is raised, so a handler finds it
    // there. The move leaves the pull without a burst, so the pull must be removed and not
    // advanced again. The base Shoot ignores its hit and serves only to raise the event.
    pull.burst->Complete();
    _bursts.push_back(std::move(pull.burst));
    Shooter::Shoot(Engine::RaycastHit{});
}

bool DirectShooter::ExactAimPull() const
{
    const int rate = _tuning.firstShotInTapDirectionRate;
    // With a rate of 3 this holds while _shotsMade is 3, 6 or 9; a rate of 1 makes it hold for
    // every count and 0 for none. Testing rate first also avoids a modulo by zero.
    return rate > 0 && _shotsMade % rate == 0;
}

void DirectShooter::SingleShot(WeaponData& weapon, Engine::Vector3 direction, WeaponBurst& burst, bool exact)
{
    Bullets::BulletController* bullet = BulletFactory::CreateBullet(weapon, _params.ExplosionsEnabled);
    // Leaves before the ammunition is touched, so a bullet that never appeared costs nothing. The
    // flag limits the log to one entry per weapon taken.
    if (!bullet)
    {
        if (!_reportedNoBullet)
            Engine::Log::Error("Weapon '{}': the pool gave no bullet for _bulletPrefab {}; its shots fire nothing",
                               weapon.GetGameObject().Name(), static_cast<int>(weapon.BulletPrefab()));
        _reportedNoBullet = true;
        return;
    }
    // The camera gets the aimed direction, before any spread is added.
    Camera::KillEnemyCameraAnimator::TryStart(*bullet, direction, _tuning.bulletSpeed);
    if (!exact)
    {
        Engine::Vector3 spread{};
        if (_tuning.isNormalDistribution)
        {
            // Averaging several random points pulls the result toward the centre: more samples
            // give a tighter group, while one sample equals the plain branch.
            for (int i = 0; i < _tuning.normalDistributionN; ++i)
                spread = spread + Engine::Random::InsideUnitSphere();
            spread = spread / static_cast<float>(_tuning.normalDistributionN);
        }
        else
            spread = Engine::Random::InsideUnitSphere();
        // The sum is not normalised again, so spread alters speed as well as angle: at dispersion
        // 0.1 and speed 20 the velocity ends up within 2 units of the aimed one.
        direction = direction + spread * _tuning.dispersion;
    }
    bullet->Init(direction * _tuning.bulletSpeed, _tuning.bulletImpulse);
    burst.AddBullet(*bullet);
    if (!_isInfinite)
        SetAmmoCount(AmmoCount() - 1);
}

void DirectShooter::PlayShotSound(WeaponData& weapon)
{
    (void)weapon;
    const Configs::WeaponSkinInfo* skin = SoundSkin();
    Engine::AudioSource* audio = _audio.Get();
    if (!skin || !audio)
        return;
    if (const Engine::AudioClip* clip = Engine::AudioClips::Find(ShotSoundName(skin->GunType())))
        audio->PlayOneShot(*clip);
}

void DirectShooter::RotateWeapon(Engine::Vector3 direction, const WeaponData& weapon)
{
    Engine::Transform* character = _character.Get();
    if (!character)
        return;
    // The tween and the rest pose both work in the parent's space, so the world direction is
    // converted first.
    const Engine::Vector3 local =
        character->Parent() ? character->Parent()->InverseTransformDirection(direction) : direction;
    // Halfway from its rest pose toward the shot, then back to that pose: the rest pose is the one
    // the character was placed in (seated sideways in the helicopter, say), not the parent's axes.
    const Engine::Quaternion target =
        Engine::Quaternion::Lerp(Engine::Quaternion::LookRotation(local), _characterRest, 0.5f);
    // A new shot replaces the turn still running; two sequences would otherwise pull the same
    // rotation in different directions. The new one starts from wherever the character is now.
    Engine::Tweens::Kill(this);
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    // The pose is held for the wait time plus the burst's length: a wait of 0.2 with 3 bullets 0.1
    // apart holds it for 0.5 seconds.
    sequence.Append(Engine::Tweens::LocalRotate(*character, target, _params.ShootAnimationDelay))
        .AppendInterval(_params.ShootAnimationWaitTime + weapon.BurstRate() * static_cast<float>(_tuning.burstCount))
        .Append(Engine::Tweens::LocalRotate(*character, _characterRest, _params.ShootAnimationResetTime)
                    .SetEase(Engine::Ease::InOutSine));
    sequence.SetId(this);
}

} // namespace Game::Shooters
