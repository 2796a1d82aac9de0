/*
 * Load creates a fader that outlives the scene change and runs two passes over one timer in
 * Update. The first raises the alpha to 1 and requests the scene; Update then idles until
 * OnSceneLoaded reverses the direction and restarts the timer. The second lowers the alpha and
 * destroys the fader's object. When the prefab is unusable, Load switches scenes directly.
 */
#include "SceneLoader.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentMacros.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/Image.h"

#include <algorithm>

using namespace Engine;

SPIRE_COMPONENT(SceneLoader, _fadeImage, _fadeTime)

void SceneLoader::Load(const std::string& sceneName)
{
    std::shared_ptr<const Prefab> prefab;
    try
    {
        prefab = Resources::Load<Prefab>(PrefabPath);
    }
    catch (const std::exception& e)
    {
        // Without the fade the game must still move on.
        Log::Error("{}; loading '{}' without a fade", e.what(), sceneName);
        SceneManager::LoadScene(sceneName);
        return;
    }
    GameObject& go = Instantiate(prefab);
    SceneLoader* loader = go.GetComponent<SceneLoader>();
    if (!loader)
    {
        Log::Error("{} has no SceneLoader component; loading '{}' without a fade", PrefabPath, sceneName);
        Destroy(&go);
        SceneManager::LoadScene(sceneName);
        return;
    }
    loader->FadeToScene(sceneName, 0.4f);
}

void SceneLoader::FadeToScene(const std::string& sceneName, float fadeTime)
{
    _isStarted = true;
    _isExitFromScene = true;
    _sceneName = sceneName;
    _fadeTime = fadeTime;
    _transitionTime = 0.0f;
    _currentColor = Color(0.05f, 0.05f, 0.05f, 0.0f);
    ApplyColor();
    // The fade back in runs in the new scene, so the object must survive the swap.
    SceneManager::DontDestroyOnLoad(GetGameObject());
}

void SceneLoader::Update()
{
    if (!_isStarted || _isLoadingScene)
        return;
    // Equals the real frame time at any time scale of at least 0.01.
    _transitionTime += Time::DeltaTime() / std::max(Time::TimeScale(), 0.01f);
    // With a fade time of 0.4, 0.1 elapsed gives progress 0.25: alpha 0.25 going out, 0.75 coming
    // back. A time of zero or less skips the division and finishes the pass in one update.
    const float progress = _fadeTime > 0.0f ? Mathf::Clamp01(_transitionTime / _fadeTime) : 1.0f;
    _currentColor.a = _isExitFromScene ? progress : 1.0f - progress;
    ApplyColor();
    if (_transitionTime < _fadeTime)
        return;
    if (_isExitFromScene)
    {
        // Flag and listener are set before LoadScene, so a load event raised inside that call
        // would still be handled and the flag cleared.
        _isLoadingScene = true;
        if (!_listening)
        {
            SceneManager::SceneLoaded().Add(this, &SceneLoader::OnSceneLoaded);
            _listening = true;
        }
        SceneManager::LoadScene(_sceneName);
    }
    else
    {
        Destroy(&GetGameObject());
    }
}

void SceneLoader::OnSceneLoaded(Scene& scene)
{
    (void)scene;
    SceneManager::SceneLoaded().Remove(this, &SceneLoader::OnSceneLoaded);
    _listening = false;
    _isLoadingScene = false;
    _isExitFromScene = false;
    _transitionTime = 0.0f;
}

void SceneLoader::OnDestroy()
{
    // Destroyed while waiting for the load, the object would otherwise leave its handler
    // registered.
    if (_listening)
        SceneManager::SceneLoaded().Remove(this, &SceneLoader::OnSceneLoaded);
    _listening = false;
}

void SceneLoader::ApplyColor()
{
    if (Image* image = _fadeImage.Get())
        image->color = _currentColor;
}
