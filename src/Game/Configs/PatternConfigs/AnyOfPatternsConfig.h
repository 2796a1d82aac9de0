#pragma once

#include "Engine/Content/Prefab.h"
#include "Game/Configs/PatternConfigs/PatternsConfig.h"

#include <memory>
#include <vector>

namespace Game::Configs::PatternConfigs
{

/// One template picked at random, stacked ChunksPerLevel times (its last copy is the roof).
class AnyOfPatternsConfig final : public PatternsConfig
{
  public:
    std::vector<std::shared_ptr<const Engine::Prefab>> _prefabs;

    TemplateList Accept(PatternsConfigVisitor& visitor) const override { return visitor.Visit(*this); }
    const char* TypeName() const override { return "AnyOfPatternsConfig"; }
};

SPIRE_RECORD(AnyOfPatternsConfig, _prefabs)

} // namespace Game::Configs::PatternConfigs
