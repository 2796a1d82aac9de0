/*
 * Checks an explosive's content values as they are read, then keeps track of the floor it stands
 * on. The two codecs vet the blast numbers and the pool effects, so the component holds values
 * that passed them. The collision callbacks maintain a floor contact count and the latest contact
 * point, and TryBurnFloor reads both when the explosive goes off.
 */
#include "Game/Explosive.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collision.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace Engine
{

template <> struct FieldCodec<Game::ExplosiveAmount>
{
    static void Read(const Json& json, Game::ExplosiveAmount& out)
    {
        float value = 0.0f;
        FieldCodec<float>::Read(json, value);
        // Zero is allowed: 0 passes, while -0.5 is reported with its JSON text.
        if (value < 0.0f)
            Content::Fail("must not be negative, got " + json.dump());
        out.value = value;
    }
};

template <> struct FieldCodec<Game::ExplosiveEffect>
{
    static void Read(const Json& json, Game::ExplosiveEffect& out)
    {
        Game::Pool::PoolItemType type{};
        FieldCodec<Game::Pool::PoolItemType>::Read(json, type);
        if (!PoolCanSpawn(type))
            Content::Fail("the pool item type '" + std::string(Game::Pool::PoolItemTypeName(type)) +
                          "' has no template in " + std::string(Game::Pool::PoolManager::ConfigFile) +
                          " (_poolItemInfos)");
        out.value = type;
    }

  private:
    /// Checked against the shipped pool configuration. Content without one (a test's scratch
    /// folder) or with a broken one (reported for that file) is not held against the explosive.
    static bool PoolCanSpawn(Game::Pool::PoolItemType type)
    {
        const std::string_view path = Game::Pool::PoolConfig::ResourcePath;
        if (!Resources::Exists(path))
            return true;
        std::shared_ptr<const Game::Pool::PoolConfig> config;
        try
        {
            config = Resources::Load<Game::Pool::PoolConfig>(path);
        }
        catch (const std::exception&)
        {
            return true;
        }
        const auto infos = config->PoolItemInfos();
        // An entry counts only if it has both the type and a template. A listed type with a null
        // prefab fails just like an unlisted one.
        return std::any_of(infos.begin(), infos.end(), [type](const Game::Pool::PoolItemInfo& info) {
            return info.Type() == type && info.Prefab() != nullptr;
        });
    }
};

} // namespace Engine

namespace Game
{

SPIRE_COMPONENT(Explosive, _explosionRadius, _explosionForce, _nextExplosionDelay, _participateInSequences,
                _explosionPrefab, _burnsFloor, _floorBurnPrefab, _hapticPower)

namespace
{
constexpr std::string_view kFloorTag = "Floor";

bool IsFloor(const Engine::Collision& collision)
{
    return collision.gameObject && collision.gameObject->CompareTag(kFloorTag);
}
} // namespace

void Explosive::Start()
{
    _collider = GetComponent<Engine::Collider>();
}

Engine::Vector3 Explosive::GetCenter() const
{
    // Falls back to a fresh lookup when the cached reference is empty, for example before Start
    // has run.
    const Engine::Collider* collider = _collider ? _collider.Get() : GetComponent<Engine::Collider>();
    return collider ? collider->Bounds().center : GetTransform().Position();
}

void Explosive::TryBurnFloor()
{
    if (_touchesFloor && _burnsFloor)
        Pool::PoolManager::SpawnObject(_floorBurnPrefab.value, _collisionPoint, Engine::Quaternion::Identity());
}

void Explosive::OnCollisionEnter(const Engine::Collision& collision)
{
    if (!IsFloor(collision))
        return;
    // Counted rather than flagged: two slabs entered make 2, and leaving one makes 1, so it still
    // touches a floor.
    ++_floorContacts;
    _touchesFloor = true;
    // The newest floor contact replaces the earlier point and transform. A collision without
    // contact points uses the explosive's own position.
    _collisionPoint = collision.contactCount > 0 ? collision.GetContact(0).point : GetTransform().Position();
    _floorTransform = collision.transform;
}

void Explosive::OnCollisionExit(const Engine::Collision& collision)
{
    if (!IsFloor(collision))
        return;
    // Clamped at 0, so an exit with no counted enter cannot push the count negative and cancel out
    // a later enter. The point and transform keep their last values.
    _floorContacts = std::max(0, _floorContacts - 1);
    _touchesFloor = _floorContacts > 0;
}

} // namespace Game
