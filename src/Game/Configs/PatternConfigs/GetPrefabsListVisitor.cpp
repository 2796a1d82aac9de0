/*
 * Turns a level recipe into its ordered template list. The random recipe filters its three lists,
 * takes an index from each, either from the saved restart sequence or through a basket, and loads
 * templates only once the whole sequence is known. The repeated recipe draws one template and
 * copies it, while the tutorial recipe loads its fixed sequence without drawing. Baskets and saved
 * sequences hold indices into the filtered lists, not into the recipe's own. The baskets are
 * static, so they carry over from one visitor to the next until ResetBaskets.
 */
#include "Game/Configs/PatternConfigs/GetPrefabsListVisitor.h"

#include "Engine/Content/Prefab.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Game/Configs/OrbikGameConfig.h"
#include "Game/Configs/PatternConfigs/AnyOfPatternsConfig.h"
#include "Game/Configs/PatternConfigs/RandomPatternsConfig.h"
#include "Game/Configs/PatternConfigs/TutorialPatternsConfig.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "Var.h"

#include <algorithm>
#include <optional>

namespace Game::Configs::PatternConfigs
{

using Engine::Log;

namespace
{
// The remote and local records are already held to this range; a record handed in some other way
// must not make level building run (and allocate) without end either.
int AtMostTheLargestLevel(int chunks)
{
    // Only the upper end is handled here; both callers raise values that are too low before they
    // call.
    if (chunks <= ChunksPerLevelRange.max)
        return chunks;
    Log::Error("chunks_per_level is {}; building {}", chunks, ChunksPerLevelRange.max);
    return ChunksPerLevelRange.max;
}
} // namespace

GetPrefabsListVisitor::GetPrefabsListVisitor(GameDifficulty difficulty, int randomPatternLevel)
    : _difficulty(difficulty), _randomPatternLevel(randomPatternLevel)
{
}

void GetPrefabsListVisitor::ResetBaskets()
{
    _entranceBasket.clear();
    _middleBasket.clear();
    _roofsBasket.clear();
}

bool GetPrefabsListVisitor::CanAddPattern(const TemplateLink& link) const
{
    const std::string name = link.GetName();
    if (GlobalSettings::IsIgnoredPattern(name))
        return false;
    if (name.find("_hstg_") == std::string::npos)
        return true;
    // This test comes before the interval is read, so a level number of 0 keeps hostage chunks
    // whatever the remote setting says.
    if (_randomPatternLevel <= 0)
        return true;
    // With an interval of 3, hostage chunks pass on levels 3, 6 and 9. An interval of 0 turns them
    // off, and testing it first avoids a division by zero.
    const int every = RemoteConfigWrapper::AllowHostageChunkEveryLevel();
    return every != 0 && _randomPatternLevel % every == 0;
}

int GetPrefabsListVisitor::GetRandomIntWithBasket(std::vector<int>& basket, int count)
{
    if (count <= 0)
        return -1;
    // With 3 entries and a basket of {2, 0, 1}, the basket restarts as {1}, so the next pick is 0
    // or 2. A list of one entry must restart empty, or no candidate would be left.
    if (static_cast<int>(basket.size()) >= count)
    {
        const int last = basket.back();
        basket.clear();
        if (count > 1)
            basket.push_back(last);
    }
    // At this point the basket holds fewer than `count` indices, so at least one candidate
    // remains. Indices left over from a longer list exclude nothing.
    std::vector<int> candidates;
    candidates.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        if (std::find(basket.begin(), basket.end(), i) == basket.end())
            candidates.push_back(i);
    const int index = candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
    basket.push_back(index);
    return index;
}

std::vector<TemplateLink> GetPrefabsListVisitor::Filter(const std::vector<TemplateLink>& links,
                                                        const char* listName) const
{
    // Keeps the order of the list, since the callers' indices count positions in what is returned
    // here.
    std::vector<TemplateLink> kept;
    for (const TemplateLink& link : links)
        if (CanAddPattern(link))
            kept.push_back(link);
    // An over-eager ignore list must not leave a level without a floor: use the whole list then.
    if (kept.empty() && !links.empty())
    {
        Log::Warning("Every pattern of {} was filtered out; using them all", listName);
        return links;
    }
    return kept;
}

TemplateList GetPrefabsListVisitor::Visit(const RandomPatternsConfig& config)
{
    int chunks = RemoteConfigWrapper::ChunksPerLevel();
    // A count of 1 gives an entrance and a roof with no middle; the roof is not part of the count.
    if (chunks < 1)
    {
        Log::Error("chunks_per_level is {}; a level needs at least one floor", chunks);
        chunks = 1;
    }
    chunks = AtMostTheLargestLevel(chunks);
    const std::vector<TemplateLink> entrances = Filter(config._entrances, "_entrances");
    const std::vector<TemplateLink> middles = Filter(config._middlePatternsPrefabs, "_middlePatternsPrefabs");
    const std::vector<TemplateLink> roofs = Filter(config._roofs, "_roofs");

    const std::vector<int> saved = Var::RestartRandomSequence();
    // An empty saved sequence makes this a fresh level even when a restart is flagged, so the new
    // picks get stored below.
    const bool isReplay = Var::IsRestarted() && !saved.empty();
    auto valid = [](int index, const std::vector<TemplateLink>& list) {
        return index >= 0 && index < static_cast<int>(list.size());
    };

    // On a replay a saved index that is still valid wins; otherwise, and on a fresh level, the basket.
    auto pick = [&](std::optional<int> savedIndex, std::vector<int>& basket, const std::vector<TemplateLink>& list) {
        if (isReplay && savedIndex && valid(*savedIndex, list))
            return *savedIndex;
        return GetRandomIntWithBasket(basket, static_cast<int>(list.size()));
    };

    std::vector<int> sequence;
    sequence.reserve(static_cast<size_t>(chunks) + 1);
    sequence.push_back(pick(saved.empty() ? std::nullopt : std::optional(saved[0]), _entranceBasket, entrances));
    for (int i = 1; i < chunks; ++i)
    {
        const auto at = static_cast<size_t>(i);
        // The last saved entry is the roof, so it must not serve as a middle. With {1, 4, 2, 0}
        // saved and 4 chunks, the middles reuse 4 and 2, and the third is drawn from the basket.
        const bool hasSaved = at + 1 < saved.size();
        sequence.push_back(pick(hasSaved ? std::optional(saved[at]) : std::nullopt, _middleBasket, middles));
    }
    // Taken from the end rather than from position `chunks`, so the saved roof is still found when
    // the chunk count has changed since.
    sequence.push_back(pick(saved.empty() ? std::nullopt : std::optional(saved.back()), _roofsBasket, roofs));

    TemplateList templates;
    templates.reserve(sequence.size());
    auto load = [&](int index, const std::vector<TemplateLink>& list) {
        // An index of -1, from an empty list, becomes a null entry, so the later floors and the
        // roof keep their positions.
        templates.push_back(valid(index, list) ? list[static_cast<size_t>(index)].Load() : nullptr);
    };
    load(sequence.front(), entrances);
    for (size_t i = 1; i + 1 < sequence.size(); ++i)
        load(sequence[i], middles);
    load(sequence.back(), roofs);

    // A replay leaves the stored sequence as it was, even if some of its entries had to be drawn
    // anew.
    if (!isReplay)
        Var::SetRestartRandomSequence(sequence);
    return templates;
}

TemplateList GetPrefabsListVisitor::Visit(const AnyOfPatternsConfig& config)
{
    int chunks = RemoteConfigWrapper::ChunksPerLevel();
    // The count includes the roof here, unlike in the random recipe: 5 gives 5 templates, not 6.
    // Two is therefore the least that leaves a floor below the roof.
    if (chunks < 2)
    {
        Log::Error("chunks_per_level is {}; a repeated-template level needs at least 2", chunks);
        chunks = 2;
    }
    chunks = AtMostTheLargestLevel(chunks);
    if (config._prefabs.empty())
        return {};
    const auto& chosen =
        config._prefabs[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(config._prefabs.size())))];
    // All entries point to the same prefab, which is shared rather than duplicated.
    return TemplateList(static_cast<size_t>(chunks), chosen);
}

TemplateList GetPrefabsListVisitor::Visit(const TutorialPatternsConfig& config)
{
    TemplateList templates;
    templates.reserve(config._patternsSequence.size() + 1);
    for (const TemplateLink& link : config._patternsSequence)
        templates.push_back(link.Load());
    // The roof goes last because a template list runs from the bottom floor up. A link without a
    // usable path leaves a null entry in its place.
    templates.push_back(config._roof.Load());
    return templates;
}

} // namespace Game::Configs::PatternConfigs
