/*
 * Builds a level from a recipe's chunk templates, spreading the work over several Update calls.
 * The constructor picks the template list, StartGeneration measures the platform, seeds the random
 * generator and builds floor 0, and each later Update builds one more floor until LevelGenerated
 * fires. The shared base loads and prepares chunks, while the two GenerateFloor versions decide
 * placement: the tower stacks floors upward through _levelHeight, the street lays them side by
 * side along x at one height.
 */
#include "Game/LevelGenerator.h"

#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Game/Configs/GamePrefabs.h"
#include "Game/Configs/PatternConfigs/GetPrefabsListVisitor.h"
#include "Game/PatternController.h"
#include "GlobalSettings.h"
#include "Var.h"

namespace Game
{

using Engine::Log;

namespace
{
// The template's file name: chunk names feed analytics, so they must match the recipe's names.
std::string TemplateName(const Engine::Prefab& prefab)
{
    const std::string& path = prefab.AssetPath();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetWorldY(Engine::Transform& t, float y)
{
    Engine::Vector3 p = t.Position();
    p.y = y;
    t.SetPosition(p);
}
} // namespace

LevelGenerator::LevelGenerator(const Configs::PatternConfigs::PatternsConfig& config, Engine::Transform* platform,
                               GameDifficulty difficulty, std::shared_ptr<const Configs::GamePrefabs> gamePrefabs,
                               int /*currentLevel*/, int currentRandomLevel,
                               const Configs::LevelFeaturesSettings& featuresSettings)
    : _platform(platform), _featuresSettings(featuresSettings), _difficulty(difficulty),
      _gamePrefabs(std::move(gamePrefabs))
{
    // The chunk sequence is chosen here, before StartGeneration reseeds the shared generator.
    Configs::PatternConfigs::GetPrefabsListVisitor visitor(difficulty, currentRandomLevel);
    _patternGOs = config.Accept(visitor);
    // The last template is the roof, so four templates mean floors 0 to 2 and a roof at index 3.
    _countFloors = static_cast<int>(_patternGOs.size()) - 1;
    if (_countFloors < 1)
    {
        Log::Error("Level recipe gave {} template(s); a level needs at least one floor and a roof", _patternGOs.size());
        // An empty list gives -1 above; StartGeneration casts this count to size_t for reserve,
        // where -1 would become a huge size.
        _countFloors = 0;
    }
    _needChestKeySpawn = false;
}

void LevelGenerator::StartGeneration()
{
    _levelHeight = 0.0f;
    if (Engine::Transform* platform = _platform.Get())
    {
        _levelHeight = platform->Position().y;
        // The collider's top is preferred to the pivot, so the first chunk rests on the surface
        // rather than at the platform's origin.
        if (const auto* collider = platform->GetGameObject().GetComponentInChildren<Engine::Collider>())
            _levelHeight = collider->Bounds().Max().y;
    }
    _patterns.clear();
    _patterns.reserve(static_cast<size_t>(_countFloors));
    _seed = Var::GetGenerationSeed();
    // Later draws from the shared generator repeat for the same seed.
    Engine::Random::InitState(_seed);
    _currentFloor = 0;
    if (_countFloors > 0)
        GenerateFloor(0);
    else
        _isFloorsAnimated = true;
}

void LevelGenerator::Update()
{
    if (_isFloorsGenerated)
        return;
    // With three floors, two Updates build floors 1 and 2 and the third raises the event; with
    // none, the first Update raises it.
    _currentFloor += 1;
    if (_currentFloor < _countFloors)
    {
        GenerateFloor(_currentFloor);
        return;
    }
    // Set before the event, so an Update made by a listener returns early and cannot raise it
    // again.
    _isFloorsGenerated = true;
    LevelGenerated.Invoke();
}

std::shared_ptr<const Engine::Prefab> LevelGenerator::GetPatternPrefab(int floorIndex) const
{
    // The custom chunk replaces the highest floor index, the one built last, not floor 0.
    if (floorIndex + 1 == _countFloors && GlobalSettings::CustomFirstChunk)
        return GlobalSettings::CustomFirstChunk;
    if (floorIndex < 0 || floorIndex >= static_cast<int>(_patternGOs.size()))
        return nullptr;
    return _patternGOs[static_cast<size_t>(floorIndex)];
}

std::shared_ptr<const Engine::Prefab> LevelGenerator::GetRoofPrefab() const
{
    return _patternGOs.empty() ? nullptr : _patternGOs.back();
}

Engine::GameObject* LevelGenerator::GenerateRoof()
{
    const std::shared_ptr<const Engine::Prefab> roof = GetRoofPrefab();
    if (!roof)
    {
        Log::Error("Level recipe has no roof template");
        return nullptr;
    }
    Engine::GameObject& instance = Engine::Instantiate(*roof, _platform.Get());
    _roofName = TemplateName(*roof);
    instance.SetName(_roofName);
    return &instance;
}

PatternController* LevelGenerator::InstantiateFloor(int floorIndex)
{
    const std::shared_ptr<const Engine::Prefab> prefab = GetPatternPrefab(floorIndex);
    if (!prefab)
    {
        Log::Error("Level recipe has no template for floor {}", floorIndex);
        return nullptr;
    }
    Engine::GameObject& instance = Engine::Instantiate(*prefab, _platform.Get());
    instance.SetName(TemplateName(*prefab));
    auto* pattern = instance.GetComponent<PatternController>();
    if (!pattern)
    {
        Log::Error("Chunk template '{}' has no PatternController at its root", prefab->AssetPath());
        // The instance already hangs under the platform, so a rejected chunk has to be removed
        // here.
        Engine::Destroy(&instance);
        return nullptr;
    }
    pattern->Prepare(_difficulty, _gamePrefabs, _needChestKeySpawn && floorIndex == _chestKeyFloor, _featuresSettings);
    pattern->SetRandomColor();
    return pattern;
}

std::vector<std::string> LevelGenerator::PatternNames() const
{
    std::vector<std::string> names;
    names.reserve(_patterns.size());
    // Failed floors are never stored, so the pointers are non-null, but a position here may differ
    // from the floor index.
    for (const PatternController* pattern : _patterns)
        names.push_back(pattern->GetGameObject().Name());
    return names;
}

void TowerLevelGenerator::GenerateFloor(int floorIndex)
{
    PatternController* pattern = InstantiateFloor(floorIndex);
    const bool isTop = _countFloors == 1 || floorIndex + 1 == _countFloors;
    if (pattern)
    {
        SetWorldY(pattern->GetTransform(), _levelHeight);
        pattern->InitChestKeyPosition();
        // From a base of 2 with ySize 3 and 4, floors sit at 2 and 5 and the roof at 9. A failed
        // floor adds nothing, so the next one takes its place.
        _levelHeight += pattern->ySize;
    }
    if (isTop)
    {
        if (Engine::GameObject* roof = GenerateRoof())
            SetWorldY(roof->GetTransform(), _levelHeight);
        _isFloorsAnimated = true;
    }
    if (pattern)
        _patterns.push_back(pattern);
}

void StreetLevelGenerator::GenerateFloor(int floorIndex)
{
    // Offsets shrink to zero at the last floor: three floors with _xOffset 10 get 20, 10 and 0.
    const float offset = static_cast<float>(_countFloors - 1 - floorIndex) * _xOffset;
    PatternController* pattern = InstantiateFloor(floorIndex);
    if (pattern)
    {
        Engine::Transform& t = pattern->GetTransform();
        Engine::Vector3 p = t.Position();
        t.SetPosition({p.x + offset, _levelHeight, p.z});
        pattern->InitChestKeyPosition();
        // Every street chunk gets its own roof, and _levelHeight stays unchanged so all chunks
        // share one base.
        if (Engine::GameObject* roof = GenerateRoof())
        {
            Engine::Transform& rt = roof->GetTransform();
            Engine::Vector3 rp = rt.Position();
            rt.SetPosition({rp.x + offset, _levelHeight + pattern->ySize, rp.z});
        }
        _patterns.push_back(pattern);
    }
    if (_countFloors == 1 || floorIndex + 1 == _countFloors)
        _isFloorsAnimated = true;
}

} // namespace Game
