/*
 * Gives the content tests components and plain records whose fields are filled from JSON, with
 * getters to read the private component fields back. Records list their fields in SPIRE_RECORD
 * beside the struct, and components list theirs in the .cpp, so a new field has to be added to its
 * list as well as to the type. Awake copies the state it finds into a static list that outlives
 * the components, which is why tests call ResetEngine between runs.
 */
#pragma once

// Components and records the content tests load from tests/Fixtures/Content.

#include "Engine/Content/ComponentBody.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Record.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Color.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ContentTest
{

// Innermost of three nested records: a Config holds Levels and a Level holds Patterns, so they are
// declared from the inside out.
struct Pattern
{
    float weight = 1.0f;
    int count = 3;
    std::string name = "base";
};
SPIRE_RECORD(Pattern, weight, count, name)

struct Level
{
    int number = 0;
    std::vector<Pattern> patterns;
};
SPIRE_RECORD(Level, number, patterns)

struct Config
{
    float speed = 2.5f;
    int lives = 3;
    Engine::Vector3 spawn{};
    std::vector<Level> levels;
};
SPIRE_RECORD(Config, speed, lives, spawn, levels)

class ContentTestTarget : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ContentTestTarget)

  public:
    float Health() const { return _health; }

  private:
    float _health = 10.0f;
};

enum class Mode
{
    Idle = 0,
    Patrol = 1,
    Attack = 2,
};

/// What Awake saw, so tests can check that fields and references were set before it ran.
struct AwakeRecord
{
    // The bare object name, such as "Manager", not its path.
    std::string object;
    int ammo = 0;
    // The full path, such as "Enemy/Body/Hand", or empty when the reference was null.
    std::string weaponParent;
    bool hasTarget = false;
};

class ContentTestEnemy : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ContentTestEnemy)

  public:
    // Shared by all instances and by ContentTestBoss, which inherits Awake. Entries stay in waking
    // order until ResetEngine clears them.
    static inline std::vector<AwakeRecord> awakes;

    void Awake() override;

    float attentionPercent() const { return _attentionPercent; }
    int ammo() const { return _ammo; }
    bool armed() const { return _armed; }
    const std::string& title() const { return _title; }
    Mode mode() const { return _mode; }
    Engine::Vector3 offset() const { return _offset; }
    Engine::Quaternion aim() const { return _aim; }
    Engine::Color tint() const { return _tint; }
    const Engine::AnimationCurve& falloff() const { return _falloff; }
    const std::vector<int>& waves() const { return _waves; }
    const std::array<float, 2>& range() const { return _range; }
    Engine::Transform* weaponParent() const { return _weaponParent; }
    Engine::GameObject* body() const { return _body.Get(); }
    ContentTestTarget* target() const { return _target.Get(); }
    Engine::GameObject* self() const { return _self; }
    const std::shared_ptr<const Engine::Prefab>& bullet() const { return _bullet; }
    const std::shared_ptr<const Config>& config() const { return _config; }
    const Pattern& pattern() const { return _pattern; }
    const std::vector<Engine::Ref<ContentTestTarget>>& targets() const { return _targets; }

  private:
    // The defaults from here to _mode differ from what the Enemy prefab test expects (0.3 against
    // 0.75, 5 against 12), so a field the loader skipped makes that test fail.
    float _attentionPercent = 0.3f;
    int _ammo = 5;
    bool _armed = false;
    std::string _title;
    Mode _mode = Mode::Idle;
    Engine::Vector3 _offset{};
    Engine::Quaternion _aim{};
    Engine::Color _tint = Engine::Color::White();
    Engine::AnimationCurve _falloff;
    std::vector<int> _waves;
    std::array<float, 2> _range{};
    // The remaining fields cover the kinds of reference: raw pointers and Ref for objects in the
    // same instance, and shared_ptr to const for assets shared with the cache.
    Engine::Transform* _weaponParent = nullptr;
    Engine::Ref<Engine::GameObject> _body;
    Engine::Ref<ContentTestTarget> _target;
    Engine::GameObject* _self = nullptr;
    std::shared_ptr<const Engine::Prefab> _bullet;
    std::shared_ptr<const Config> _config;
    Pattern _pattern;
    std::vector<Engine::Ref<ContentTestTarget>> _targets;
};

/// Inherits ContentTestEnemy's content fields through SPIRE_COMPONENT_EXTENDS.
class ContentTestBoss final : public ContentTestEnemy
{
    SPIRE_COMPONENT_BODY(ContentTestBoss)

  public:
    int rage() const { return _rage; }

  private:
    int _rage = 0;
};

/// Points the content root at the fixtures and resets the engine around each test.
void UseFixtureRoot();
// Clears the scenes, the asset cache and the awakes list but leaves the content root alone, so a
// test that changes the root restores it itself.
void ResetEngine();

} // namespace ContentTest
