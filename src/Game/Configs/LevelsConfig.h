#pragma once

#include "Engine/Content/Record.h"
#include "Game/Configs/PatternConfigs/PatternsConfig.h"

#include <memory>
#include <span>
#include <vector>

namespace Game::Configs
{

using PatternsConfigRef = std::shared_ptr<const PatternConfigs::PatternsConfig>;

/// The level catalogue ("Configs/Levels/" + its name): tutorial recipes played in order at the
/// first levels, then random recipes by difficulty.
struct LevelsConfig
{
    std::vector<PatternsConfigRef> _tutorialLevels;
    std::vector<PatternsConfigRef> _easyLevels;
    std::vector<PatternsConfigRef> _normalLevels;
    std::vector<PatternsConfigRef> _hardLevels;

    std::span<const PatternsConfigRef> TutorialLevels() const { return _tutorialLevels; }
    std::span<const PatternsConfigRef> EasyLevels() const { return _easyLevels; }
    std::span<const PatternsConfigRef> NormalLevels() const { return _normalLevels; }
    std::span<const PatternsConfigRef> HardLevels() const { return _hardLevels; }
};

SPIRE_RECORD(LevelsConfig, _tutorialLevels, _easyLevels, _normalLevels, _hardLevels)

} // namespace Game::Configs
