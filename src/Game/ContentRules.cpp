// What the content validator knows about the game's own content: the folder of chunk templates and
// the assets the game cannot start without (a missing one is a validation error, not a failure at
// the first level).
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Prefab.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Pool/PoolConfig.h"
#include "LoadingController.h"
#include "UI/UIPrefabMapping.h"

#include <string>
#include <string_view>

// The level generator stacks these templates; they are plain prefabs.
SPIRE_ASSET(Engine::Prefab, "Chunks/")

namespace
{
[[maybe_unused]] const bool requiredAssetsRegistered = [] {
    using Engine::AssetTypes;
    AssetTypes::Require("Scenes/LoadingScene", "the scene the game starts in");
    AssetTypes::Require("Scenes/" + std::string(LoadingController::GameplayScene),
                        "the scene of every level, opened by the loading scene");
    for (std::string_view path :
         {UI::UIPrefabMapping::ResourcePath, Game::Configs::WeaponCustomizationConfig::ResourcePath,
          Game::Configs::CharacterCustomizationConfig::ResourcePath, Game::Pool::PoolConfig::ResourcePath})
        AssetTypes::Require(std::string(path), "loaded by the loading scene");
    AssetTypes::Require("Configs/default_orbik_configs", "the configuration the game plays with until a remote one "
                                                         "arrives");
    return true;
}();
} // namespace
