#include "Game/Pool/PoolItemType.h"

#include "Engine/Content/NamedEnum.h"

namespace
{

constexpr auto kNames = Engine::NamesInOrder<Game::Pool::PoolItemType>({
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
});
static_assert(kNames.size() == static_cast<size_t>(Game::Pool::PoolItemType::SuperBulletShotgun) + 1,
              "one name per member");

} // namespace

std::string_view Game::Pool::PoolItemTypeName(PoolItemType type)
{
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index].name : std::string_view("(unknown)");
}

namespace Engine
{

void FieldCodec<Game::Pool::PoolItemType>::Read(const Json& json, Game::Pool::PoolItemType& out)
{
    ReadNamedEnum(json, out, kNames, "pool item type");
}

void FieldCodec<Game::Pool::PoolItemType>::Write(Json& json, Game::Pool::PoolItemType value)
{
    WriteNamedEnum(json, value, kNames);
}

} // namespace Engine
