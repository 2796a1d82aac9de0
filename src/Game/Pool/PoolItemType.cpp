#include "Game/Pool/PoolItemType.h"

#include "Game/Configs/NamedEnumCodec.h"

namespace
{

constexpr std::array<std::string_view, 18> kNames{
    "PlayerPistolBullet",
    "PlayerPistolShootEffect",
    "PlayerPistolBulletShell",
    "PlayerShotgunBullet",
    "PlayerShotgunShootEffect",
    "PlayerRifleShootEffect",
    "EnemyPistolBullet",
    "EnemyPistolShootEffect",
    "BulletHit",
    "BarrelExplosion",
    "BarrelSmallExplosion",
    "C4Explosion",
    "FireOnFloor",
    "FireSmallOnFloor",
    "Papers",
    "EnemyBlood",
    "SuperBullet",
    "SuperBulletShotgun",
};
static_assert(kNames.size() == static_cast<size_t>(Game::Pool::PoolItemType::SuperBulletShotgun) + 1,
              "one name per member");

} // namespace

namespace Engine
{

void FieldCodec<Game::Pool::PoolItemType>::Read(const Json& json, Game::Pool::PoolItemType& out)
{
    Game::Configs::ReadNamedEnum(json, out, kNames, "pool item type");
}

void FieldCodec<Game::Pool::PoolItemType>::Write(Json& json, Game::Pool::PoolItemType value)
{
    Game::Configs::WriteNamedEnum(json, value, kNames);
}

} // namespace Engine
