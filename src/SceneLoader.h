#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"

#include <string>

namespace Engine
{
class Image;
class Scene;
} // namespace Engine

/// Every scene change goes through here: the screen fades to near-black, the scene is replaced,
/// and it fades back in. Fades run in real time for any time scale of at least 0.01, so a change
/// asked for during slow motion is not slowed down.
class SceneLoader final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(SceneLoader)

  public:
    static constexpr const char* PrefabPath = "Prefabs/SceneLoader";

    /// Creates a loader from its template and fades to `sceneName`.
    static void Load(const std::string& sceneName);

    void FadeToScene(const std::string& sceneName, float fadeTime);

    void Update() override;
    void OnDestroy() override;

    bool IsFadingOut() const { return _isExitFromScene; }
    bool IsLoadingScene() const { return _isLoadingScene; }
    float Alpha() const { return _currentColor.a; }

  private:
    void OnSceneLoaded(Engine::Scene& scene);
    void ApplyColor();

    Engine::Ref<Engine::Image> _fadeImage;
    bool _isStarted = false;
    bool _isLoadingScene = false;
    bool _isExitFromScene = false;
    std::string _sceneName;
    float _fadeTime = 0.4f;
    float _transitionTime = 0.0f;
    Engine::Color _currentColor{0.05f, 0.05f, 0.05f, 0.0f};
    bool _listening = false;
};
