/*
 * Gives character tests a running scene without content of its own, plus helpers that add a floor,
 * a character from a prefab, or a chunk tracker with a camera rig. The game member is built before
 * the constructor body loads the scene into it. Fight publishes its objects through the static
 * SceneLinks, and the destructor withdraws them.
 */
#pragma once

#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Game/CurveProgress.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"

#include <string>

namespace Testing
{

/// A chunk progress tracker the test moves by hand.
class ManualCurveProgress final : public Game::CurveProgress
{
  public:
    void SetPercent(float percent) { _patternPercent = percent; }

  protected:
    float GetPatternPercent() override { return _patternPercent; }
};

/// An empty running scene with a wide floor whose top is at height 0.
class CharacterScene
{
  public:
    CharacterScene()
    {
        Engine::SceneManager::RegisterScene("CharacterScene", [](Engine::Scene&, const std::string&) {});
        Engine::SceneManager::LoadSceneNow("CharacterScene");
    }
    // Runs before the game member is destroyed, so the links are dropped while the objects they
    // point to still exist.
    ~CharacterScene()
    {
        SceneLinks::CurveProgress.Reset();
        SceneLinks::MainCameraHolder.Reset();
    }
    CharacterScene(const CharacterScene&) = delete;
    CharacterScene& operator=(const CharacterScene&) = delete;

    Engine::GameObject& Floor()
    {
        Engine::GameObject& floor = Engine::GameObject::Create("Floor");
        floor.SetTag("Floor");
        floor.SetLayer(18);
        // The box is 1 high and centred at -0.5, so it spans -1 to 0 and its top lies at height 0.
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<Engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
        return floor;
    }

    /// A shipped character at `position`, facing +Z.
    template <class T> T& Spawn(const char* prefab, Engine::Vector3 position = {})
    {
        Engine::GameObject& go = Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>(prefab));
        go.GetTransform().SetPosition(position);
        // The prefab's root itself must carry a T; the result is dereferenced without a check.
        return *go.GetComponent<T>();
    }

    /// Publishes a tracker at `percent` and a camera rig at `rig`.
    ManualCurveProgress& Fight(float percent, Engine::Vector3 rig)
    {
        Engine::GameObject& go = Engine::GameObject::Create("Fight");
        auto& tracker = go.AddComponent<ManualCurveProgress>();
        tracker.SetPercent(percent);
        // The link does not own the tracker, which belongs to its game object in the scene.
        SceneLinks::CurveProgress = &tracker;
        Engine::GameObject& holder = Engine::GameObject::Create("CameraHolder");
        holder.GetTransform().SetPosition(rig);
        SceneLinks::MainCameraHolder = &holder.GetTransform();
        return tracker;
    }

    HeadlessGame game;
};

} // namespace Testing
