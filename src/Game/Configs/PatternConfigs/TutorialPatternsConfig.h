/*
 * Describes a level whose floors are fixed in content: the visitor loads them in the given order
 * and adds the roof, with no random draw or basket.
 */
#pragma once

#include "Game/Configs/LevelFeaturesSettings.h"
#include "Game/Configs/PatternConfigs/PatternsConfig.h"
#include "Game/Configs/TemplateLink.h"

#include <vector>

namespace Game::Configs::PatternConfigs
{

/// A fixed sequence of floors and a roof, with its own feature switches.
class TutorialPatternsConfig final : public PatternsConfig
{
  public:
    std::vector<TemplateLink> _patternsSequence;
    TemplateLink _roof;
    LevelFeaturesSettings _levelFeaturesSettings;

    // Replaces the base class's default set, so the switches read from content take effect for
    // this recipe.
    LevelFeaturesSettings GetLevelFeaturesSettings() const override { return _levelFeaturesSettings; }
    TemplateList Accept(PatternsConfigVisitor& visitor) const override { return visitor.Visit(*this); }
    const char* TypeName() const override { return "TutorialPatternsConfig"; }
};

SPIRE_RECORD(TutorialPatternsConfig, _patternsSequence, _roof, _levelFeaturesSettings)

} // namespace Game::Configs::PatternConfigs
