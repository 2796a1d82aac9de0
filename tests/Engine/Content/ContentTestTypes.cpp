#include "ContentTestTypes.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"

namespace ContentTest
{

void ContentTestEnemy::Awake()
{
    awakes.push_back({GetGameObject().Name(), _ammo, _weaponParent ? _weaponParent->GetGameObject().Path() : "",
                      static_cast<bool>(_target)});
}

SPIRE_COMPONENT(ContentTestTarget, _health)
SPIRE_COMPONENT(ContentTestEnemy, _attentionPercent, _ammo, _armed, _title, _mode, _offset, _aim, _tint, _falloff,
                _waves, _range, _weaponParent, _body, _target, _self, _bullet, _config, _pattern, _targets)
SPIRE_COMPONENT_EXTENDS(ContentTestBoss, ContentTestEnemy, _rage)

// "Records/" holds Config records, except the level folder (the longer pattern wins).
SPIRE_ASSET(Config, "Records/")
SPIRE_ASSET(Level, "Records/Levels/")
// A folder of prefabs outside the engine's own Prefabs/, as a game registers its own.
SPIRE_ASSET(Engine::Prefab, "Tiles/")

void UseFixtureRoot()
{
    Engine::Resources::SetRoot(std::filesystem::path(SPIRE_FIXTURES_DIR) / "Content");
    Engine::Resources::ClearCache();
}

void ResetEngine()
{
    Engine::SceneManager::Reset();
    Engine::Resources::ClearCache();
    ContentTestEnemy::awakes.clear();
}

} // namespace ContentTest
