#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/RoutineHandle.h"
#include "Game/Configs/LevelFeaturesSettings.h"
#include "Game/GameDifficulty.h"
#include "Game/SpawnPoint.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine
{
class Routine;
}

namespace Game
{

namespace Configs
{
struct GamePrefabs;
}

class IActivatedElement;
class PathSegment;

/// The root of a chunk (a tower floor or a street building). It measures the chunk, creates its
/// extra objects, counts its enemies and explosives, and switches its elements on when the player
/// arrives (spread over frames) and off when the player leaves.
class PatternController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(PatternController)

  public:
    /// Elements enabled per frame after activation.
    static constexpr int ElementsPerFrame = 50;
    /// Seconds the elements that asked for it get switch-off updates after Finish.
    static constexpr float DisableUpdateSeconds = 2.1f;
    /// Loose bodies freeze wherever they lie past this: just inside the switch-off window.
    static constexpr float FreezeAfterSeconds = DisableUpdateSeconds - 0.25f;

    /// True until ActivatePhysics.
    bool isInactivePattern = true;
    /// Height of the chunk in world units; set by the initialisation.
    float ySize = 0.0f;

    /// Hands over the level's templates before initialisation.
    void Prepare(GameDifficulty difficulty, std::shared_ptr<const Configs::GamePrefabs> gamePrefabs,
                 bool needSpawnChestKey, const Configs::LevelFeaturesSettings& settings);
    /// Initialises the chunk now (measured, spawned, counted) unless that already happened.
    void SetRandomColor();
    /// Places the chest key when one was asked for; no level asks for one at present.
    void InitChestKeyPosition();
    /// The player has reached the chunk.
    void ActivatePhysics(bool isFirstChunk);
    /// The player has left the chunk.
    void Finish();

    int GetCountExplosive();
    /// Enemies that take part (less those left out at the current difficulty once activated).
    int GetEnemiesCount();
    bool IsFinished() const { return _finished; }
    bool IsInitialized() const { return _initialized; }
    bool IsDisableUpdateRunning() const { return _isDisableUpdate; }

    std::span<const Engine::Ref<PathSegment>> PathSegments() const { return _pathSegments; }
    int ActivatedElementCount() const { return static_cast<int>(_activatedElements.size()); }
    const std::shared_ptr<const Configs::GamePrefabs>& GamePrefabs() const { return _gamePrefabs; }

    void Start() override;
    void Update() override;

  private:
    struct Element
    {
        Engine::Ref<Engine::Component> owner;
        IActivatedElement* element = nullptr;
        IActivatedElement* Get() const { return owner ? element : nullptr; }
    };

    void Init();
    Engine::Routine EnableElements();
    /// Components of type T on the chunk's active objects.
    template <class T> int CountActive() const;

    std::vector<SpawnPoint> _spawners;

    bool _initialized = false;
    std::shared_ptr<const Configs::GamePrefabs> _gamePrefabs;
    GameDifficulty _difficulty = GameDifficulty::Tutorial;
    bool _needSpawnChestKey = false;
    Configs::LevelFeaturesSettings _settings;
    int _explosivesCountCached = -1;
    int _enemiesCountCached = -1;
    std::vector<Element> _activatedElements;
    std::vector<Element> _activatedElementsForDisable;
    bool _isDisableUpdate = false;
    float _disableUpdateTimer = 0.0f;
    std::vector<Engine::Ref<PathSegment>> _pathSegments;
    bool _finished = false;
    Engine::RoutineHandle _enableRoutine;
};

} // namespace Game
