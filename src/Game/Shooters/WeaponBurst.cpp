/*
 * Follows the bullets of one trigger pull by polling. AddBullet takes a snapshot of each bullet,
 * and Update refreshes it until the bullet counts as dead.
 */
#include "Game/Shooters/WeaponBurst.h"

#include "Engine/Core/GameObject.h"
#include "Game/Bullets/BulletController.h"

namespace Game::Shooters
{

void WeaponBurst::AddBullet(Bullets::BulletController& bullet)
{
    _bullets.push_back(
        {Engine::Ref<Bullets::BulletController>(&bullet), bullet.Miss(), bullet.Dead(), bullet.LifeTime()});
}

void WeaponBurst::Update()
{
    if (!_isAlive)
        return;
    bool allDead = true;
    bool allMissed = true;
    for (Entry& entry : _bullets)
    {
        if (!entry.dead)
        {
            Bullets::BulletController* bullet = entry.bullet.Get();
            if (!bullet || !bullet->GetGameObject().ActiveSelf())
                entry.dead = true;
            else if (!bullet->Dead() && bullet->LifeTime() > entry.lifeTime)
                entry.dead = true; // spawned again for a later pull
            else
            {
                entry.miss = bullet->Miss();
                entry.dead = bullet->Dead();
                entry.lifeTime = bullet->LifeTime();
            }
        }
        allDead = allDead && entry.dead;
        allMissed = allMissed && entry.miss;
    }
    // A completed pull with no bullets leaves both flags true and reports a miss.
    if (!_isComplete || !allDead)
        return;
    // Cleared before the callback, so an Update made from inside it returns at once.
    _isAlive = false;
    if (allMissed && _onMissed)
        _onMissed();
}

} // namespace Game::Shooters
