/*
 * Turns pool item kinds into names and names into kinds through one table, which the message
 * lookup and the JSON codec share so that both use the same spelling.
 */
#include "Game/Pool/PoolItemType.h"

#include "Engine/Content/NamedEnum.h"

namespace
{

// Order matters: the lookup below indexes by enum value, so "BulletHit", value 8, has to stay
// ninth.
constexpr auto kPoolItemNames = Engine::NamesInOrder<Game::Pool::PoolItemType>({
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
static_assert(kPoolItemNames.size() == static_cast<size_t>(Game::Pool::PoolItemType::SuperBulletShotgun) + 1,
              "one name per member");

} // namespace

std::string_view Game::Pool::PoolItemTypeName(PoolItemType type)
{
    // A negative value wraps to a huge size_t, so the single comparison below covers both ends of
    // the range.
    const auto index = static_cast<size_t>(type);
    return index < kPoolItemNames.size() ? kPoolItemNames[index].name : std::string_view("(unknown)");
}

namespace Engine
{

void FieldCodec<Game::Pool::PoolItemType>::Read(const Json& json, Game::Pool::PoolItemType& out)
{
    ReadNamedEnum(json, out, kPoolItemNames, "pool item type");
}

void FieldCodec<Game::Pool::PoolItemType>::Write(Json& json, Game::Pool::PoolItemType value)
{
    WriteNamedEnum(json, value, kPoolItemNames);
}

} // namespace Engine
