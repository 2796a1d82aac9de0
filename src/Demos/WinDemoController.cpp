/*
 * Sets up saved values and then opens the one screen that reads them, a fresh scene load per
 * preset. Awake swaps the preference store, fills in missing catalogues and settles the preset
 * index; Start calls Arrange, which writes the coins, level and reward values before showing
 * anything. The store lasts for the whole run, so values left by one preset are still there for
 * the next, and Arrange sets again those its screen depends on.
 */
#include "Demos/WinDemoController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Input/Input.h"
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "UI/BaseScreen.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/IWinScreen.h"
#include "Var.h"

#include <algorithm>
#include <memory>

namespace Demos
{

SPIRE_COMPONENT(WinDemoController, _preset, _nextButton, _caption)

namespace
{
constexpr int kWinPresetCount = static_cast<int>(WinDemoController::Presets.size());
} // namespace

void WinDemoController::Awake()
{
    // Static, so it outlives this instance: the store is swapped once per run, and the saves in
    // memory survive the scene reloads that change presets.
    static bool storeSwapped = false;
    if (!storeSwapped)
    {
        Engine::Prefs::SetStore(std::make_unique<Engine::MemoryPrefsStore>());
        storeSwapped = true;
        Engine::Log::Info("WinDemo: saves kept in memory for this run");
    }
    // Started straight into this scene: load the catalogues boot would have handed over.
    try
    {
        // Each catalogue is loaded only when absent. Both loads share one try block, so a failure
        // in the first also skips the second; the demo then carries on with what it has.
        if (!GlobalSettings::weaponCustomizationConfig)
            GlobalSettings::SetWeaponConfig(Engine::Resources::Load<Game::Configs::WeaponCustomizationConfig>(
                Game::Configs::WeaponCustomizationConfig::ResourcePath));
        if (!GlobalSettings::characterCustomizationConfig)
            GlobalSettings::SetCharactersConfig(Engine::Resources::Load<Game::Configs::CharacterCustomizationConfig>(
                Game::Configs::CharacterCustomizationConfig::ResourcePath));
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error("WinDemo: {}", e.what());
    }
    _presetIndex = 0;
    // A preset carried over from ShowPreset takes priority over the _preset field and is cleared
    // once read.
    if (_pendingPreset >= 0)
    {
        _presetIndex = _pendingPreset;
        _pendingPreset = -1;
    }
    else
    {
        // A name that matches nothing leaves the index at 0, which is "Coins".
        for (int i = 0; i < kWinPresetCount; ++i)
            if (Presets[static_cast<size_t>(i)] == _preset)
                _presetIndex = i;
    }
    if (Engine::Button* next = _nextButton.Get())
        next->onClick.Add(this, &WinDemoController::NextPreset);
    UI::ILevelFlow::SetCurrent(this);
}

void WinDemoController::OnDestroy()
{
    // Another flow may have registered since Awake; it is left in place.
    if (UI::ILevelFlow::Current() == this)
        UI::ILevelFlow::SetCurrent(nullptr);
}

void WinDemoController::Start()
{
    Arrange();
}

void WinDemoController::Arrange()
{
    const std::string_view name = Presets[static_cast<size_t>(_presetIndex)];
    Engine::Log::Info("WinDemo: preset {}", name);
    if (Engine::Text* caption = _caption.Get())
        caption->SetText(std::string(name));
    UI::ScreenManager* manager = UI::ScreenManager::Instance();
    if (!manager)
    {
        Engine::Log::Error("WinDemo: the scene has no ScreenManager");
        return;
    }
    Var::SetCoins(250);
    if (name == "Coins" || name == "Outfit")
    {
        // Level 10 of the shipped sequence is an x3 level.
        constexpr int level = 10;
        // The saved level is already one past the level just finished: 11 is stored while the win
        // screen is given 10.
        Var::SetCurrentLevel(level + 1);
        Var::SetLevelRewardsCount(0);
        const int steps = RemoteConfigWrapper::LevelBallUnlockSteps1();
        // "Outfit" starts one step short of the full count, so 5 steps would store 4, and "Coins"
        // starts from nothing. The max keeps the value at 0 when the step count is 0.
        Var::SetLevelRewardProgress(name == "Outfit" ? std::max(0, steps - 1) : 0);
        // The cast yields null both when no screen came back and when the screen lacks the win
        // interface; Init is skipped in either case.
        if (auto* win = dynamic_cast<UI::IWinScreen*>(manager->Show(UI::UIScreens::LevelCompleteScreen)))
            win->Init(level, 12, 1);
        return;
    }
    // "Shield" and "Gun" both end here and differ only in the level set below. The shield count
    // and weapon id are reset first, so earlier use in the same run does not carry into the offer.
    Var::SetShieldBoosterCount(0);
    GlobalSettings::BoosterWeaponId = -1;
    // The shipped weapon mapping lends a trial gun on level 6; the shield is offered from level 4.
    Var::SetCurrentLevel(name == "Gun" ? 6 : 11);
    manager->Show(UI::UIScreens::BuyBoosterScreen);
}

void WinDemoController::ShowPreset(int index)
{
    // Wraps both ways over four presets: 4 gives 0, and -1 gives 3 because the added count turns
    // the negative remainder positive.
    _pendingPreset = ((index % kWinPresetCount) + kWinPresetCount) % kWinPresetCount;
    Engine::SceneManager::LoadScene(SceneName);
}

void WinDemoController::NextPreset()
{
    ShowPreset(_presetIndex + 1);
}

void WinDemoController::Update()
{
    if (Engine::Input::GetKeyDown(Engine::KeyCode::N))
        NextPreset();
}

} // namespace Demos
