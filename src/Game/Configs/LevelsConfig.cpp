/*
 * Registers the level catalogue type and its folder with the content validator.
 */
#include "Game/Configs/LevelsConfig.h"

#include "Engine/Content/ContentValidator.h"

SPIRE_ASSET(Game::Configs::LevelsConfig, "Configs/Levels/")
