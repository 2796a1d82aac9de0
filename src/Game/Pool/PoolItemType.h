#pragma once

#include "Engine/Content/JsonFwd.h"

#include <string_view>

namespace Game::Pool
{

/// The kinds of pooled object. Content names them ("BulletHit") or gives the value.
enum class PoolItemType
{
    PlayerPistolBullet = 0,
    PlayerPistolShootEffect = 1,
    PlayerPistolBulletShell = 2,
    PlayerShotgunBullet = 3,
    PlayerShotgunShootEffect = 4,
    PlayerRifleShootEffect = 5,
    EnemyPistolBullet = 6,
    EnemyPistolShootEffect = 7,
    BulletHit = 8,
    BarrelExplosion = 9,
    BarrelSmallExplosion = 10,
    C4Explosion = 11,
    FireOnFloor = 12,
    FireSmallOnFloor = 13,
    Papers = 14,
    EnemyBlood = 15,
    SuperBullet = 16,
    SuperBulletShotgun = 17,
};

/// "BulletHit", for messages.
std::string_view PoolItemTypeName(PoolItemType type);

} // namespace Game::Pool

namespace Engine
{
template <class T> struct FieldCodec;

// Seen wherever the enum is, so no content field of this type falls back to the plain enum codec.
template <> struct FieldCodec<Game::Pool::PoolItemType>
{
    static void Read(const Json& json, Game::Pool::PoolItemType& out);
    static void Write(Json& json, Game::Pool::PoolItemType value);
};
} // namespace Engine
