/*
 * Works out once where a stretch of camera path begins, how long it is and which enemies belong to
 * it, then drops those the difficulty leaves out.
 */
#include "Game/PathSegment.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Game/DifficultyEnemyEnabler.h"
#include "Game/Enemy.h"
#include "Game/PatternController.h"

namespace Game
{

SPIRE_COMPONENT(PathSegment, segmentStart, segmentEnd, timeCurve, restoreTime)

void PathSegment::Setup()
{
    if (_setUp)
        return;
    _setUp = true;
    _pattern = GetComponentInParent<PatternController>(true);
    // A wrapping stretch starts below zero to keep its length positive: 0.8 to 0.2 becomes -0.2 to
    // 0.2, length 0.4.
    _realStart = segmentStart < segmentEnd ? segmentStart : segmentStart - 1.0f;
    _segmentLength = segmentEnd - _realStart;
    _segmentEnemies.clear();
    for (Enemy* enemy : GetComponentsInChildren<Enemy>(false))
        _segmentEnemies.emplace_back(enemy);
}

int PathSegment::SegmentPatternStarted()
{
    Setup();
    int removed = 0;
    // Dropped enemies leave the list, so a second call does not count them again. Enemies already
    // gone stay listed and uncounted.
    std::erase_if(_segmentEnemies, [&](const Engine::Ref<Enemy>& ref) {
        Enemy* enemy = ref.Get();
        if (!enemy)
            return false;
        const auto* enabler = enemy->GetComponent<DifficultyEnemyEnabler>();
        if (!enabler || enabler->ShouldEnable())
            return false;
        enemy->GetGameObject().SetActive(false);
        ++removed;
        return true;
    });
    return removed;
}

} // namespace Game
