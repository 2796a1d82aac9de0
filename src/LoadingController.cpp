/*
 * Runs the start-up scene as two parallel tracks and leaves it when both are done. Start fills the
 * loader list, starts a two-second fill of the bar and schedules LoadRoutine, whose loaders report
 * back through OnLoaderComplete. Update then polls: the bar flag, the loader flag, the SDK and the
 * consent object must all agree before the gameplay scene is loaded. The loading flag opens that
 * check at the end of Start and closes it at the switch, so the scene is requested once.
 */
#include "LoadingController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ProgressBar.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sounds.h"
#include "Game/Configs/BombCustomizationConfig.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "GlobalSettings.h"
#include "SceneLoader.h"
#include "Sdk/Orbik.h"
#include "UI/ScreenManager.h"
#include "UI/UIPrefabMapping.h"
#include "Utils/AssetAsyncLoader.h"
#include "Utils/RuntimePerformance.h"

using namespace Engine;

SPIRE_COMPONENT(LoadingController, fill_image, orbik_gdpr_ui)

void LoadingController::Start()
{
    RuntimePerformance::InitGlobalSettings();
    // Lives across scene loads; it switches music and sounds as the stored settings say.
    Game::Audio::AudioManager::Create();
    Game::Audio::AudioManager::Play(Game::Audio::Sounds::Music);

    _loaders.clear();
    _loaders.push_back(std::make_unique<AssetAsyncLoader<UI::UIPrefabMapping>>(
        "Configs/UiPrefabMapping", [](auto mapping) { UI::ScreenManager::SetMapping(std::move(mapping)); }));
    _loaders.push_back(std::make_unique<AssetAsyncLoader<Game::Configs::WeaponCustomizationConfig>>(
        "Configs/WeaponCustomizationConfig", [](auto config) { GlobalSettings::SetWeaponConfig(std::move(config)); }));
    _loaders.push_back(std::make_unique<AssetAsyncLoader<Game::Configs::CharacterCustomizationConfig>>(
        "Configs/CharacterCustomizationConfig",
        [](auto config) { GlobalSettings::SetCharactersConfig(std::move(config)); }));
    _loaders.push_back(std::make_unique<AssetAsyncLoader<Game::Configs::BombCustomizationConfig>>(
        "Configs/BombCustomizationConfig", [](auto config) { GlobalSettings::SetBombConfig(std::move(config)); }));
    _loaders.push_back(std::make_unique<AssetAsyncLoader<Game::Pool::PoolConfig>>(
        "Configs/PoolConfig", [](auto config) { Game::Pool::PoolManager::SetPoolConfig(std::move(config)); }));

    // The tween may finish after this component is gone, so the callback holds a Ref and tests it
    // before it writes the flag.
    Ref<LoadingController> self(this);
    auto finished = [self] {
        if (self)
            self->ui_loading_finished = true;
    };
    if (Image* fill = fill_image.Get())
    {
        // A bar component over the fill image keeps the same value, so its percentage follows.
        Ref<Image> image(fill);
        Ref<ProgressBar> bar(fill->GetComponentInParent<ProgressBar>());
        Tweens::To<float>([image] { return image ? image->fillAmount : 1.0f; },
                          [image, bar](float v) {
                              if (image)
                                  image->fillAmount = v;
                              if (bar)
                                  bar->SetValue(v);
                          },
                          1.0f, 2.0f)
            .SetTarget(fill)
            .SetEase(Ease::Linear)
            .OnComplete(finished);
    }
    else
    {
        Log::Error("LoadingController on '{}': fill_image is not set", GetGameObject().Path());
        // Without a bar, a plain two-second delay sets the same flag; otherwise Update would wait
        // for it forever.
        Tweens::DelayedCall(2.0f, finished).SetTarget(this);
    }

    StartRoutine(LoadRoutine());
    loading = true;
}

Routine LoadingController::LoadRoutine()
{
    co_await EndOfFrame{};
    _loadersComplete = 0;
    for (auto& loader : _loaders)
        loader->StartLoading([this] { OnLoaderComplete(); });
}

void LoadingController::OnLoaderComplete()
{
    ++_loadersComplete;
    // With the five loaders queued in Start, the fifth report sets the flag. A loader that never
    // reports keeps the scene waiting.
    if (_loadersComplete == static_cast<int>(_loaders.size()))
        _loadingComplete = true;
}

void LoadingController::Update()
{
    if (!loading)
        return;
    // An unset consent object does not hold up the switch; only one that is present and active in
    // the hierarchy does.
    const GameObject* consent = orbik_gdpr_ui.Get();
    if (consent && consent->ActiveInHierarchy())
        return;
    if (!ui_loading_finished || !_loadingComplete || !Orbik::isInitialized())
        return;
    // Cleared before the load is requested, so a further Update during the scene change stops at
    // its first test.
    loading = false;
    GlobalSettings::ShowBanners = RuntimePerformance::IsShowBanners();
    SceneLoader::Load(GameplayScene);
}
