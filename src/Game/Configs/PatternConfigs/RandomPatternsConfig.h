#pragma once

#include "Game/Configs/PatternConfigs/PatternsConfig.h"
#include "Game/Configs/TemplateLink.h"

#include <vector>

namespace Game::Configs::PatternConfigs
{

/// One entrance, then ChunksPerLevel - 1 middles, then one roof, each picked without repeats
/// across successive levels.
class RandomPatternsConfig final : public PatternsConfig
{
  public:
    std::vector<TemplateLink> _middlePatternsPrefabs;
    std::vector<TemplateLink> _entrances;
    std::vector<TemplateLink> _roofs;

    TemplateList Accept(PatternsConfigVisitor& visitor) const override { return visitor.Visit(*this); }
    const char* TypeName() const override { return "RandomPatternsConfig"; }
};

SPIRE_RECORD(RandomPatternsConfig, _middlePatternsPrefabs, _entrances, _roofs)

} // namespace Game::Configs::PatternConfigs
