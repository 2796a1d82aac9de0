/*
 * Ties the PoolConfig type to its asset path, matching ResourcePath.
 */
#include "Game/Pool/PoolConfig.h"

#include "Engine/Content/ContentValidator.h"

SPIRE_ASSET(Game::Pool::PoolConfig, "Configs/PoolConfig")
