#pragma once

#include "Engine/Core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

class Component;
class GameObject;
class Scene;

/// The loaded scenes: one active scene, replaced by LoadScene at the end of a frame, plus the
/// scene of objects that survive loads.
class SceneManager
{
  public:
    /// Fills a freshly created scene; `path` is the scene's content path ("Scenes/LoadingScene").
    using SceneBuilder = std::function<void(Scene& scene, const std::string& path)>;

    static Scene& ActiveScene();
    /// Holds objects marked DontDestroyOnLoad.
    static Scene& PersistentScene();

    /// Replaces the active scene at the end of this frame. "GameplayScene" and
    /// "Scenes/GameplayScene" name the same scene.
    static void LoadScene(std::string_view name);
    static bool IsLoadPending();
    /// Loads at once (start-up, tests). On failure logs the error, leaves an empty scene of that
    /// name active and returns false.
    static bool LoadSceneNow(std::string_view name);
    /// Raised after a scene's objects are awake and enabled, before their Start.
    static Event<Scene&>& SceneLoaded();
    /// Moves the object's root (and all below it) to the persistent scene.
    static void DontDestroyOnLoad(GameObject& gameObject);

    /// A scene built in code; takes precedence over the content source.
    static void RegisterScene(std::string_view name, SceneBuilder builder);
    /// Builds the scenes not registered in code (the content loader installs itself here).
    static void SetSceneSource(SceneBuilder source);
    /// "Scenes/<name>" unless the name already holds a folder.
    static std::string ScenePath(std::string_view name);

    // Frame loop side.
    static void RunStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    /// End of frame: pending and due destroys, list compaction, then a pending scene load.
    static void EndOfFrame();
    static void ProcessDestroys();
    static void DestroyObject(GameObject* gameObject, float delaySeconds);
    static void DestroyComponent(Component* component);
    /// Destroys at once, children first (scene unloads; avoid during a frame's update walk).
    static void DestroyImmediate(GameObject& gameObject);
    /// Unloads every scene at once and forgets registrations (shutdown and tests).
    static void Reset();
};

} // namespace Engine
