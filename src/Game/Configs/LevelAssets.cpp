// Registers the level's scene-wide assets with the content validator.
#include "Engine/Content/ContentValidator.h"
#include "Game/Configs/GamePrefabs.h"
#include "Game/Configs/GameSettings.h"
#include "Game/Configs/SkyboxConfig.h"

SPIRE_ASSET(Game::Configs::GameSettings, "Configs/GameSettings")
SPIRE_ASSET(Game::Configs::SkyboxConfig, "Configs/SkyboxConfig")
SPIRE_ASSET(Game::Configs::GamePrefabs, "Configs/GamePrefabs")
