#pragma once

#include "Engine/Core/Object.h"

#include <functional>
#include <vector>

namespace Game::Bullets
{
class BulletController;
}

namespace Game::Shooters
{

/// The bullets of one trigger pull. Once the pull is complete and every bullet has died, it
/// reports a missed shot if none of them hit, exactly once.
class WeaponBurst
{
  public:
    explicit WeaponBurst(std::function<void()> onMissed) : _onMissed(std::move(onMissed)) {}

    void AddBullet(Bullets::BulletController& bullet);
    /// No more bullets will come.
    void Complete() { _isComplete = true; }
    void Update();

    bool IsAlive() const { return _isAlive; }
    bool IsComplete() const { return _isComplete; }
    int BulletCount() const { return static_cast<int>(_bullets.size()); }

  private:
    // A bullet that times out in the air goes back to the pool without dying, and the pool may
    // hand it out again: gone, back in the pool or restarted (its life clock jumped up) all count
    // as dead for this pull, with the miss state last seen.
    struct Entry
    {
        Engine::Ref<Bullets::BulletController> bullet;
        bool miss = true;
        bool dead = false;
        float lifeTime = 0.0f;
    };

    std::vector<Entry> _bullets;
    std::function<void()> _onMissed;
    bool _isAlive = true;
    bool _isComplete = false;
};

} // namespace Game::Shooters
