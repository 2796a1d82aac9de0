#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Game/Configs/GunType.h"
#include "Game/Pool/PoolItemType.h"
#include "Game/Shooters/Shooter.h"
#include "Game/Shooters/WeaponBurst.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine
{
class AudioSource;
class Transform;
} // namespace Engine

namespace Game::Bullets
{
class BulletController;
}

namespace Game::Shooters
{

class WeaponData;

struct DirectShooterInitializer : ShooterInitializer
{
    Engine::Transform* ThrowParent = nullptr;
    int BombConfigIndex = 0;
    bool ExplosionsEnabled = false;
    /// Game seconds from an accepted tap to the first bullet.
    float ShootDelay = 0.0f;
    float ShootAnimationDelay = 0.0f;
    float ShootAnimationWaitTime = 0.0f;
    float ShootAnimationResetTime = 0.0f;
};

/// The player's gun: pistol, automatic and shotgun differ only in the weapon's tuning. An
/// accepted tap starts a shot sequence in game time (slow motion stretches it): after
/// `ShootDelay` it raises ShotStarted, fires the pull's bullets (all at once, or `_burstRate`
/// apart) and raises ShotPerformed after the last. Each pull's bullets are watched until they
/// die; a pull none of whose bullets hit raises ShotMissed once.
class DirectShooter final : public Shooter
{
  public:
    /// Raised once per pull that hit nothing, after all of its bullets have died.
    Engine::Event<> ShotMissed;

    /// `weapon` is the held weapon model's data. When the weapon holder replaces the model (a
    /// weapon trial), the shooter goes on with the new one; without a holder it stops firing.
    /// `character` (may be null) turns toward each shot. Bad tuning is logged here, once, and
    /// played with the nearest sound value.
    DirectShooter(const DirectShooterInitializer& initializer, WeaponData& weapon,
                  Engine::Transform* character = nullptr);
    ~DirectShooter() override;

    void Shoot(const Engine::RaycastHit& hitInfo) override;
    void Show() override;
    /// Advances the running shot sequences by the frame's game time and watches the pulls.
    void Update() override;

    int ShotsMade() const { return _shotsMade; }
    int BurstCount() const { return static_cast<int>(_bursts.size()); }
    /// Shot sequences still running.
    int PendingShots() const { return static_cast<int>(_pulls.size()); }

    /// The sound of a gun type: "PistolShot", "AutomaticShot", "ShotgunShot".
    static const char* ShotSoundName(Configs::GunType type);

  private:
    struct Tuning
    {
        float shootRate = 0.0f;
        int burstCount = 1;
        float burstRate = 0.0f;
        float dispersion = 0.0f;
        int firstShotInTapDirectionRate = 1;
        bool isNormalDistribution = false;
        int normalDistributionN = 1;
        float bulletSpeed = 0.0f;
        float bulletImpulse = 0.0f;
    };
    struct Pull
    {
        Engine::Vector3 target{};
        /// Taken once when the shot starts; every bullet of the pull uses it.
        Engine::Vector3 direction{};
        float elapsed = 0.0f;
        bool started = false;
        int nextBullet = 0;
        std::unique_ptr<WeaponBurst> burst;
    };

    static Tuning CheckedTuning(const WeaponData& weapon);
    /// Ours while it lives; after the weapon holder swapped the model, the new one.
    WeaponData* CurrentWeapon();
    void TakeWeapon(WeaponData& weapon);
    /// True when the pull has finished.
    bool Advance(Pull& pull, float deltaTime, WeaponData& weapon);
    void SingleShot(WeaponData& weapon, Engine::Vector3 direction, WeaponBurst& burst, bool exact);
    bool ExactAimPull() const;
    void PlayShotSound(WeaponData& weapon);
    void RotateWeapon(Engine::Vector3 direction, const WeaponData& weapon);
    void FinishPull(Pull& pull);

    DirectShooterInitializer _params;
    Engine::Ref<WeaponData> _weaponData;
    Engine::Ref<Engine::Transform> _character;
    /// The character's local rotation when the shooter was made; each turn toward a shot returns to it.
    Engine::Quaternion _characterRest = Engine::Quaternion::Identity();
    Engine::Ref<Engine::AudioSource> _audio;
    Tuning _tuning;
    float _lastShootTime = 0.0f;
    int _shotsMade = 0;
    // Owned one by one so a pull stays put while a notification handler taps again.
    std::vector<std::unique_ptr<Pull>> _pulls;
    std::vector<std::unique_ptr<WeaponBurst>> _bursts;
    bool _reportedNoBullet = false;
    bool _reportedNoWeapon = false;
};

} // namespace Game::Shooters
