/*
 * Serves spawn requests from per-kind lists of returned objects and instantiates a template when a
 * list has nothing usable. The static spawn calls go through the current instance to Take, set the
 * pose if one is given, then call PrepareSpawn. ReturnToPool leads to Put, which files the object
 * under the kind Take stamped on it. The configuration has to be set before a manager is
 * constructed, because the templates are picked from it only there.
 */
#include "Game/Pool/PoolManager.h"

#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Game/Pool/IPoolItem.h"
#include "Game/Pool/PoolConfig.h"
#include "GlobalSettings.h"

#include <cassert>

namespace Game::Pool
{
namespace
{
size_t Index(PoolItemType type)
{
    return static_cast<size_t>(type);
}

// A negative kind wraps to a large index and fails here too, so one passing test is enough before
// indexing the per-kind arrays.
bool InRange(PoolItemType type)
{
    return Index(type) < static_cast<size_t>(PoolManager::KindCount);
}

/// Room for the objects a busy fight keeps out at once, so returning them never grows a list.
constexpr size_t kReservedPerKind = 32;
} // namespace

PoolManager::PoolManager()
{
    assert(!instance && "one pool manager per gameplay scene");
    instance = this;
    for (auto& list : _pool)
        list.reserve(kReservedPerKind);
    if (config)
    {
        // Entries with an out-of-range kind or no prefab are passed over. If a kind is listed
        // twice, the later entry wins.
        for (const PoolItemInfo& info : config->PoolItemInfos())
            if (InRange(info.Type()) && info.Prefab())
                _itemPrototypes[Index(info.Type())] = info.Prefab();
        // Runs second so that the low-effects variants replace the regular templates; a kind
        // without a variant keeps its regular one.
        if (GlobalSettings::PerformanceLowEffects)
            for (const PoolItemInfo& info : config->LowPoolItems())
                if (InRange(info.Type()) && info.Prefab())
                    _itemPrototypes[Index(info.Type())] = info.Prefab();
    }
    // Warming has to follow the template setup, since Preload skips a kind that has no template.
    Preload(PoolItemType::EnemyBlood, 3);
    Preload(PoolItemType::BulletHit, 5);
    Preload(PoolItemType::PlayerPistolShootEffect, 3);
    Preload(PoolItemType::PlayerPistolBulletShell, 3);
    Preload(PoolItemType::BarrelExplosion, 1);
    Preload(PoolItemType::BarrelSmallExplosion, 1);
    Preload(PoolItemType::C4Explosion, 1);
    Preload(PoolItemType::FireOnFloor, 1);
    Preload(PoolItemType::FireSmallOnFloor, 1);
}

PoolManager::~PoolManager()
{
    // DeInit clears the instance, so after an explicit call the destructor does not repeat the
    // work.
    if (instance == this)
        DeInit();
}

void PoolManager::DeInit()
{
    for (auto& list : _pool)
        list.clear();
    for (auto& prototype : _itemPrototypes)
        prototype.reset();
    if (instance == this)
        instance = nullptr;
}

void PoolManager::SetPoolConfig(std::shared_ptr<const PoolConfig> poolConfig)
{
    config = std::move(poolConfig);
}

const std::shared_ptr<const PoolConfig>& PoolManager::Config()
{
    return config;
}

void PoolManager::Preload(PoolItemType type, int count)
{
    // Warming is a convenience: a kind this level's content does not list is reported when
    // something actually asks for it.
    if (!HasTemplate(type))
        return;
    IPoolItem* taken[8] = {};
    assert(count <= 8);
    // Takes the whole batch before returning any of it. Returning each object at once would let
    // the next Take hand the same one out again, and only one would ever be made.
    for (int i = 0; i < count; ++i)
        taken[i] = Take(type);
    // Returning in reverse leaves the first object made at the back of the list, where Take looks
    // first.
    for (int i = count - 1; i >= 0; --i)
        if (taken[i])
        {
            // Put does not deactivate what it receives, so a warmed object has to be switched off
            // here.
            taken[i]->GetPoolObject().SetActive(false);
            Put(*taken[i]);
        }
}

bool PoolManager::HasTemplate(PoolItemType type) const
{
    return InRange(type) && _itemPrototypes[Index(type)] != nullptr;
}

int PoolManager::PooledCount(PoolItemType type) const
{
    return InRange(type) ? static_cast<int>(_pool[Index(type)].size()) : 0;
}

IPoolItem* PoolManager::Take(PoolItemType type)
{
    if (!HasTemplate(type))
    {
        // Zero only keeps the index valid for an out-of-range kind. Such a kind has no flag of its
        // own, so it is logged on each request.
        const size_t index = InRange(type) ? Index(type) : 0;
        if (!InRange(type) || !_reportedMissing[index])
        {
            if (InRange(type))
                _reportedMissing[index] = true;
            Engine::Log::Error("{}: _poolItemInfos: no template for pool item type '{}'; it cannot be spawned",
                               ConfigFile, PoolItemTypeName(type));
        }
        return nullptr;
    }
    auto& list = _pool[Index(type)];
    // Last returned, first reused. An object destroyed with a parent while it was out is skipped.
    while (!list.empty())
    {
        Engine::GameObject* go = list.back().Get();
        list.pop_back();
        if (go && !go->IsDestroying())
            if (IPoolItem* item = go->GetComponent<IPoolItem>())
                return item;
    }
    Engine::GameObject& go = Engine::Instantiate(*_itemPrototypes[Index(type)]);
    IPoolItem* item = go.GetComponent<IPoolItem>();
    if (!item)
    {
        Engine::Log::Error("{}: _poolItemInfos: the template '{}' of '{}' has no pool item component", ConfigFile,
                           _itemPrototypes[Index(type)]->AssetPath(), PoolItemTypeName(type));
        Engine::Destroy(&go);
        // Reported once: later spawns of the kind fail quietly like an unlisted kind.
        _itemPrototypes[Index(type)].reset();
        _reportedMissing[Index(type)] = true;
        return nullptr;
    }
    // Put reads this kind back to choose the list, so a new object needs it before it is handed
    // out.
    item->SetPoolItemType(type);
    return item;
}

void PoolManager::Put(IPoolItem& item)
{
    const PoolItemType type = item.GetPoolItemType();
    if (!InRange(type))
        return;
    Engine::GameObject& go = item.GetPoolObject();
    // Detached so that the kept object does not go down with its former parent.
    go.GetTransform().SetParent(nullptr);
    auto& list = _pool[Index(type)];
    for (const auto& kept : list)
        if (kept.Get() == &go)
            return; // returned twice: keep one entry, or two spawns would share the object
    list.emplace_back(&go);
}

Engine::GameObject* PoolManager::SpawnObject(PoolItemType type, Engine::Vector3 position, Engine::Quaternion rotation)
{
    if (!instance)
        return nullptr;
    IPoolItem* item = instance->Take(type);
    if (!item)
        return nullptr;
    // The pose is set before PrepareSpawn, so whatever that call starts finds the object already
    // in place.
    item->GetPoolObject().GetTransform().SetPositionAndRotation(position, rotation);
    item->PrepareSpawn();
    return &item->GetPoolObject();
}

// Leaves the pose untouched: a reused object appears where it last was unless the caller moves it.
Engine::GameObject* PoolManager::SpawnObject(PoolItemType type)
{
    if (!instance)
        return nullptr;
    IPoolItem* item = instance->Take(type);
    if (!item)
        return nullptr;
    item->PrepareSpawn();
    return &item->GetPoolObject();
}

Engine::GameObject* PoolManager::SpawnObject(PoolItemType type, Engine::Transform& parent)
{
    if (!instance)
        return nullptr;
    IPoolItem* item = instance->Take(type);
    if (!item)
        return nullptr;
    Engine::Transform& transform = item->GetPoolObject().GetTransform();
    // Parent first, because the local pose set next is relative to it.
    transform.SetParent(&parent, false);
    transform.SetLocalPositionAndRotation(Engine::Vector3::Zero(), Engine::Quaternion::Identity());
    item->PrepareSpawn();
    return &item->GetPoolObject();
}

void PoolManager::ReturnToPool(IPoolItem& item)
{
    // With no current manager the item is simply not kept.
    if (instance)
        instance->Put(item);
}

} // namespace Game::Pool
