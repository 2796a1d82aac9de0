/*
 * Builds and fills a row of points from a prefab. Setup clears the parent and creates the points,
 * after which SetProgress or SetProgressNoAnimations sets each one by comparing its index with the
 * count. The point list and the progress value are reset by each Setup, so progress has to be set
 * again afterwards.
 */
#include "UI/Elements/LevelProgress.h"

#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "UI/Elements/ProgressPoint.h"

namespace UI::Elements
{

LevelProgress::LevelProgress(Engine::Transform* progressParent,
                             std::shared_ptr<const Engine::Prefab> progressPointPrefab)
    : _progressParent(progressParent), _progressPointPrefab(std::move(progressPointPrefab))
{
}

void LevelProgress::Setup(int count)
{
    Engine::Transform* parent = _progressParent.Get();
    // Reset before the parent check, so a lost parent leaves an empty list rather than stale
    // points.
    _progressPoints.clear();
    _progress = 0;
    if (!parent)
        return;
    // Destroy only marks: take the points out of the row now so the layout sees the new ones alone.
    std::vector<Engine::GameObject*> old;
    // Collects every child of the parent, not just points made here, so anything else placed under
    // it is removed too. The separate list means the removal loop does not depend on the live
    // child order.
    for (int i = 0; i < parent->ChildCount(); ++i)
        old.push_back(&parent->GetChild(i)->GetGameObject());
    for (Engine::GameObject* child : old)
    {
        child->SetActive(false);
        Engine::Destroy(child);
    }
    // Without a template the row stays empty; this is an error only if points were asked for.
    if (!_progressPointPrefab)
    {
        if (count > 0)
            Engine::Log::Error("{}: no progress point template", parent->GetGameObject().Path());
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        Engine::GameObject& point = Engine::Instantiate(*_progressPointPrefab, parent);
        ProgressPoint* component = point.GetComponent<ProgressPoint>();
        if (component)
            component->SetStateNoAnimation(false);
        // Added even when the component is missing, so list index i still matches the i-th object;
        // Point then returns null and the setters skip it.
        _progressPoints.emplace_back(component);
    }
}

ProgressPoint* LevelProgress::Point(int index) const
{
    if (index < 0 || index >= ProgressPoints())
        return nullptr;
    return _progressPoints[static_cast<size_t>(index)].Get();
}

// With four points and a count of 2, points 0 and 1 are filled and 2 and 3 emptied. The count is
// stored as given, without clamping to the row's length.
void LevelProgress::SetProgress(int count)
{
    _progress = count;
    for (int i = 0; i < ProgressPoints(); ++i)
        if (ProgressPoint* point = Point(i))
            point->SetState(i < count);
}

void LevelProgress::SetProgressNoAnimations(int count)
{
    _progress = count;
    for (int i = 0; i < ProgressPoints(); ++i)
        if (ProgressPoint* point = Point(i))
            point->SetStateNoAnimation(i < count);
}

} // namespace UI::Elements
