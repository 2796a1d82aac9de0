/*
 * Groups four shared pointers to read-only prefabs into one content record, with a getter for
 * each.
 */
#pragma once

#include "Engine/Content/Prefab.h"
#include "Engine/Content/Record.h"

#include <memory>

namespace Game::Configs
{

/// Templates the level hands to its chunks and shooters ("Configs/GamePrefabs").
struct GamePrefabs
{
    std::shared_ptr<const Engine::Prefab> _bombPrefab;
    std::shared_ptr<const Engine::Prefab> _bulletPrefab;
    std::shared_ptr<const Engine::Prefab> _bombExplosionPrefab;
    std::shared_ptr<const Engine::Prefab> _chestKey;

    // The getters return references, so a read leaves the reference count alone. Copy the pointer
    // to keep a prefab alive beyond this record.
    const std::shared_ptr<const Engine::Prefab>& BombPrefab() const { return _bombPrefab; }
    const std::shared_ptr<const Engine::Prefab>& BulletPrefab() const { return _bulletPrefab; }
    const std::shared_ptr<const Engine::Prefab>& BombExplosionPrefab() const { return _bombExplosionPrefab; }
    const std::shared_ptr<const Engine::Prefab>& ChestKey() const { return _chestKey; }
};

// A new field has to be added to this list as well.
SPIRE_RECORD(GamePrefabs, _bombPrefab, _bulletPrefab, _bombExplosionPrefab, _chestKey)

} // namespace Game::Configs
