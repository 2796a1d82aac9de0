#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Utils/IAssetAsyncLoader.h"

#include <memory>
#include <vector>

namespace Engine
{
class GameObject;
class Image;
} // namespace Engine

/// The loading scene: classifies the device, loads what the game needs before its first level,
/// waits for the SDK and the consent answer, then switches to the gameplay scene. The bar takes at
/// least two seconds whatever the loads do.
class LoadingController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(LoadingController)

  public:
    static constexpr const char* GameplayScene = "GameplayScene";

    void Start() override;
    void Update() override;

    bool UiLoadingFinished() const { return ui_loading_finished; }
    bool Loading() const { return loading; }
    bool LoadingComplete() const { return _loadingComplete; }
    int LoadersComplete() const { return _loadersComplete; }
    int LoaderCount() const { return static_cast<int>(_loaders.size()); }

  private:
    Engine::Routine LoadRoutine();
    void OnLoaderComplete();

    Engine::Ref<Engine::Image> fill_image;
    bool ui_loading_finished = false;
    bool loading = false;
    Engine::Ref<Engine::GameObject> orbik_gdpr_ui;
    std::vector<std::unique_ptr<IAssetAsyncLoader>> _loaders;
    int _loadersComplete = 0;
    bool _loadingComplete = false;
};
