#pragma once

#include "Game/Configs/PatternConfigs/PatternsConfig.h"
#include "Game/Configs/TemplateLink.h"
#include "Game/GameDifficulty.h"

#include <span>
#include <vector>

namespace Game::Configs::PatternConfigs
{

/// Chooses the chunk templates of one level from a recipe. Random recipes draw entrances, middles
/// and roofs from process-wide baskets, so successive levels of one run go through every
/// candidate before repeating one; a replayed level (a restart of an unbeaten level) rebuilds the
/// saved sequence instead.
class GetPrefabsListVisitor final : public PatternsConfigVisitor
{
  public:
    /// `randomPatternLevel`: the level number minus the allowed tutorial levels, at least 0.
    GetPrefabsListVisitor(GameDifficulty difficulty, int randomPatternLevel);

    TemplateList Visit(const RandomPatternsConfig& config) override;
    TemplateList Visit(const AnyOfPatternsConfig& config) override;
    TemplateList Visit(const TutorialPatternsConfig& config) override;

    /// Ignored names are dropped; hostage chunks ("_hstg_") only on allowed random levels.
    bool CanAddPattern(const TemplateLink& link) const;

    /// An index into a list of `count` entries that is not in the basket yet, recorded in it; a
    /// full basket starts a new cycle that never begins with the pick that ended the last one.
    /// -1 for an empty list.
    static int GetRandomIntWithBasket(std::vector<int>& basket, int count);

    static std::span<const int> EntranceBasket() { return _entranceBasket; }
    static std::span<const int> MiddleBasket() { return _middleBasket; }
    static std::span<const int> RoofsBasket() { return _roofsBasket; }
    /// Empties the baskets (a fresh launch).
    static void ResetBaskets();

  private:
    std::vector<TemplateLink> Filter(const std::vector<TemplateLink>& links, const char* listName) const;

    GameDifficulty _difficulty;
    int _randomPatternLevel = 0;

    static inline std::vector<int> _entranceBasket;
    static inline std::vector<int> _middleBasket;
    static inline std::vector<int> _roofsBasket;
};

} // namespace Game::Configs::PatternConfigs
