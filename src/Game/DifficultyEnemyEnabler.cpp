/*
 * Picks one of four flags as a yes-or-no answer: below the adaptive difficulty's start level the
 * default flag decides, and from that level on the flag for the current difficulty does.
 */
#include "Game/DifficultyEnemyEnabler.h"

#include "Engine/Content/ComponentRegistry.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "Var.h"

namespace Game
{

SPIRE_COMPONENT(DifficultyEnemyEnabler, _enableOnDefault, _enableOnEasy, _enableOnNormal, _enableOnHard)

bool DifficultyEnemyEnabler::ShouldEnable() const
{
    if (Var::CurrentLevel() < RemoteConfigWrapper::AdaptiveDifficultyStartLevel())
        return _enableOnDefault;
    switch (GlobalSettings::GetGameDifficulty())
    {
        case GameDifficulty::Easy:
            return _enableOnEasy;
        case GameDifficulty::Normal:
            return _enableOnNormal;
        case GameDifficulty::Hard:
            return _enableOnHard;
        // Any other difficulty value counts as no.
        default:
            return false;
    }
}

} // namespace Game
