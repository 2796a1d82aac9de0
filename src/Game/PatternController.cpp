/*
 * Takes a level chunk from setup through play to shutdown. Init runs once, from SetRandomColor or
 * Start, whichever comes first; it collects the child elements, measures the height and runs the
 * spawners. ActivatePhysics and Finish work on the lists Init filled, so it has to run before
 * them. Elements are switched on in batches over several frames, and those still busy after Finish
 * are updated for a limited time.
 */
#include "Game/PatternController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Game/Camera/CameraTransformManager.h"
#include "Game/Configs/GamePrefabs.h"
#include "Game/Destructibles/ActivatedGlass.h"
#include "Game/Enemy.h"
#include "Game/Explosive.h"
#include "Game/IActivatedElement.h"
#include "Game/PathSegment.h"
#include "Var.h"

#include <algorithm>
#include <limits>

namespace Game
{

SPIRE_COMPONENT(PatternController, _spawners)

template <class T> int PatternController::CountActive() const
{
    return static_cast<int>(GetGameObject().GetComponentsInChildren<T>(false).size());
}

// Only stores the values; measuring and spawning wait for Init.
void PatternController::Prepare(GameDifficulty difficulty, std::shared_ptr<const Configs::GamePrefabs> gamePrefabs,
                                bool needSpawnChestKey, const Configs::LevelFeaturesSettings& settings)
{
    _difficulty = difficulty;
    _gamePrefabs = std::move(gamePrefabs);
    _needSpawnChestKey = needSpawnChestKey;
    _settings = settings;
}

// Sets no colour itself, but makes sure Init has run, possibly ahead of Start.
void PatternController::SetRandomColor()
{
    Init();
}

void PatternController::Start()
{
    Init();
}

void PatternController::Init()
{
    if (_initialized)
        return;
    Engine::GameObject& root = GetGameObject();

    // Colliders, elements and segments are gathered before the spawners run below, so spawned
    // objects neither add to ySize nor join these lists.
    std::vector<Engine::Collider*> colliders = root.GetComponentsInChildren<Engine::Collider>(false);
    _activatedElements.clear();
    for (IActivatedElement* element : root.GetComponentsInChildren<IActivatedElement>(true))
        _activatedElements.push_back(
            {Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(element)), element});
    _pathSegments.clear();
    for (PathSegment* segment : root.GetComponentsInChildren<PathSegment>(true))
        _pathSegments.emplace_back(segment);

    // Top begins at the chunk's own origin, so it never ends up lower. With the origin at 0,
    // colliders spanning -1 to 3 and 2 to 6 give a height of 7.
    float top = GetTransform().Position().y;
    float bottom = std::numeric_limits<float>::infinity();
    for (const Engine::Collider* collider : colliders)
    {
        if (!collider->Enabled())
            continue;
        const Engine::Bounds bounds = collider->Bounds();
        bottom = std::min(bottom, bounds.Min().y);
        top = std::max(top, bounds.Max().y);
    }

    for (const Element& e : _activatedElements)
        if (IActivatedElement* element = e.Get())
            element->Init();

    // Still infinite means no enabled collider was found; subtracting it would make ySize minus
    // infinity.
    if (bottom == std::numeric_limits<float>::infinity())
    {
        Engine::Log::Error("Chunk '{}' has no collider to measure; its height counts as 0", root.Name());
        bottom = top;
    }
    ySize = top - bottom;
    _initialized = true;
    _activatedElementsForDisable.reserve(_activatedElements.size() / 2);

    for (const SpawnPoint& spawner : _spawners)
        spawner.Spawn(GetTransform());

    // Counted after spawning, so that what the spawners put under this chunk is included.
    _explosivesCountCached = CountActive<Explosive>();
    _enemiesCountCached = CountActive<Enemy>();
}

void PatternController::InitChestKeyPosition()
{
    // Chest keys are not handed out by any level at present; nothing to place.
    if (!_needSpawnChestKey)
        return;
}

int PatternController::GetCountExplosive()
{
    // A negative value means not counted yet. A call before Init counts what exists then, and Init
    // replaces the number later.
    if (_explosivesCountCached < 0)
        _explosivesCountCached = CountActive<Explosive>();
    return _explosivesCountCached;
}

int PatternController::GetEnemiesCount()
{
    if (_enemiesCountCached < 0)
        _enemiesCountCached = CountActive<Enemy>();
    return _enemiesCountCached;
}

void PatternController::ActivatePhysics(bool isFirstChunk)
{
    isInactivePattern = false;
    // Adaptive difficulty takes effect here: the rig moves through the chunk at the player's speed.
    if (Camera::CameraTransformManager* rig = Camera::CameraTransformManager::Active())
        rig->SetMoveSpeed(Var::DifficultyMovementSpeed());

    // Enables the first chunk's glass at once, because the routine below waits a frame before its
    // first batch. The routine still reaches the same glass afterwards, so it gets Enable twice.
    if (isFirstChunk)
        for (const Element& e : _activatedElements)
            if (auto* glass = dynamic_cast<ActivatedGlass*>(e.Get()))
                glass->Enable();

    // Must be read before the segments deactivate anyone, or a fresh count would already lack
    // those enemies and they would be subtracted twice. With 8 enemies and 2 removed, 6 remain.
    const int enemies = GetEnemiesCount();
    int removed = 0;
    for (const Engine::Ref<PathSegment>& segment : _pathSegments)
        if (PathSegment* s = segment.Get())
            removed += s->SegmentPatternStarted();
    _enemiesCountCached = enemies - removed;

    // Ends a run left from an earlier activation so that two never work through the list together.
    StopRoutine(_enableRoutine);
    _enableRoutine = StartRoutine(EnableElements());
}

Engine::Routine PatternController::EnableElements()
{
    for (size_t i = 0; i < _activatedElements.size(); ++i)
    {
        // Index 0 also meets this test, so even the first batch waits a frame. If ElementsPerFrame
        // were 4, ten elements would be enabled as 4, 4 and 2 over three frames.
        if (i % ElementsPerFrame == 0)
            co_await Engine::NextFrame{};
        if (IActivatedElement* element = _activatedElements[i].Get())
            element->Enable();
    }
}

void PatternController::Finish()
{
    _finished = true;
    _activatedElementsForDisable.clear();
    // A true result from Disable puts the element on the list that Update keeps serving.
    for (const Element& e : _activatedElements)
        if (IActivatedElement* element = e.Get(); element && element->Disable())
            _activatedElementsForDisable.push_back(e);
    if (!_activatedElementsForDisable.empty())
    {
        _isDisableUpdate = true;
        _disableUpdateTimer = DisableUpdateSeconds;
    }
}

void PatternController::Update()
{
    if (!_isDisableUpdate)
        return;
    const float dt = Engine::Time::DeltaTime();
    for (const Element& e : _activatedElementsForDisable)
        if (IActivatedElement* element = e.Get())
            element->UpdateDisable(dt);
    // Counted down after the updates, so elements are still served in the frame in which the time
    // runs out. Only the flag stops the work; the list stays filled until the next Finish.
    _disableUpdateTimer -= dt;
    if (_disableUpdateTimer <= 0.0f)
        _isDisableUpdate = false;
}

} // namespace Game
