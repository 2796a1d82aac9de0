/*
 * Lays out one named set of screens per scene load and switches sets by loading the scene again,
 * so a new preset never has to undo the one before it. Awake settles the preset index and
 * registers this object as the current level flow; Start then opens the screens through Arrange.
 * The index of the next preset crosses the reload in the static _pendingPreset, since the instance
 * itself is replaced. Pausing and resuming change only a flag here, while leaving the level goes
 * to another preset.
 */
#include "Demos/ScreensDemoController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/GameScreen.h"
#include "UI/Screens/LevelBar.h"
#include "Var.h"

namespace Demos
{

SPIRE_COMPONENT(ScreensDemoController, _preset, _nextButton, _caption)

namespace
{
constexpr int kScreenPresetCount = static_cast<int>(ScreensDemoController::Presets.size());
constexpr int kDemoLevel = 12;
constexpr int kDemoFloors = 6;
} // namespace

void ScreensDemoController::Awake()
{
    _presetIndex = 0;
    // A preset requested through ShowPreset wins over the scene's _preset field. It is used up
    // here, so a later load that did not come from ShowPreset falls back to the field again.
    if (_pendingPreset >= 0)
    {
        _presetIndex = _pendingPreset;
        _pendingPreset = -1;
    }
    else
    {
        bool found = false;
        for (int i = 0; i < kScreenPresetCount; ++i)
            if (Presets[static_cast<size_t>(i)] == _preset)
            {
                _presetIndex = i;
                found = true;
            }
        // An unknown name is not fatal: _presetIndex still holds 0, so "Playing" is shown.
        if (!found)
            Engine::Log::Error("{}.json: ScreensDemoController._preset: no preset \"{}\"; showing \"{}\"", SceneName,
                               _preset, Presets[0]);
    }
    if (Engine::Button* next = _nextButton.Get())
        next->onClick.Add(this, &ScreensDemoController::NextPreset);
    UI::ILevelFlow::SetCurrent(this);
}

void ScreensDemoController::OnDestroy()
{
    // Clears the flow only while it is still this object, so a controller that has registered
    // itself in the meantime keeps its place.
    if (UI::ILevelFlow::Current() == this)
        UI::ILevelFlow::SetCurrent(nullptr);
}

void ScreensDemoController::Start()
{
    Arrange();
}

void ScreensDemoController::Arrange()
{
    const std::string_view name = Presets[static_cast<size_t>(_presetIndex)];
    Engine::Log::Info("ScreensDemo: preset {}", name);
    if (Engine::Text* caption = _caption.Get())
        caption->SetText(std::string(name));
    UI::ScreenManager* manager = UI::ScreenManager::Instance();
    if (!manager)
    {
        Engine::Log::Error("ScreensDemo: the scene has no ScreenManager");
        return;
    }

    // Set before any screen is shown, so a screen that asks IsStartAnimationTriggered while
    // opening gets this preset's answer. The level bar's progress display follows the same flag
    // below.
    _started = name != "BeforeStart" && name != "Settings";
    if (name == "RateGame")
    {
        // The rating screen stands alone: returning here leaves out the level bar and the game
        // screen that the other presets share.
        manager->Show(UI::UIScreens::AndroidRateGameScreen);
        return;
    }
    // Both casts are unchecked, so each screen id must stay bound to the class named here. A null
    // result is allowed for, and the steps that need that screen are skipped.
    auto* bar = static_cast<UI::LevelBar*>(manager->Show(UI::UIScreens::LevelBar));
    auto* game = static_cast<UI::GameScreen*>(manager->Show(UI::UIScreens::GameScreen));
    if (bar)
    {
        bar->SetLevel(kDemoLevel, kDemoFloors, name == "BonusLevel");
        bar->SetProgress(2);
        bar->EnableProgress(_started);
    }
    if (game && name == "Playing")
    {
        game->ShowTapToNextFloor(true);
        game->ActivateSwitchBallButton(true);
    }
    if (bar && name == "Playing")
        ShowDemoOnly(*bar, UI::LevelBar::ShieldPath, "2");
    if (bar && name == "BonusLevel" && Var::CurrentLevel() == 1)
    {
        // The caption stays hidden on level 1; the demo shows it anyway so it can be looked at.
        Engine::Log::Info("ScreensDemo: the bonus caption is hidden on level 1; shown here for the demo");
        ShowDemoOnly(*bar, UI::LevelBar::BonusPath, "");
    }
    if (name == "Pause")
    {
        // The flag is set first, so the flow already counts as paused when the pause screen opens.
        PauseGame();
        manager->Show(UI::UIScreens::PauseScreen);
    }
    if (name == "Settings")
        manager->Show(UI::UIScreens::SettingsScreen);
}

void ScreensDemoController::ShowDemoOnly(UI::LevelBar& bar, std::string_view path, std::string_view count)
{
    // The demo never writes the player's progress, so parts that depend on it are switched on here.
    Engine::Transform* part = bar.GetTransform().Find(path);
    if (!part)
        return;
    part->GetGameObject().SetActive(true);
    // With an empty count the part is only switched on and its label is left alone.
    if (!count.empty())
        if (Engine::Transform* label = part->Find("Count"))
            if (auto* text = label->GetGameObject().GetComponent<Engine::Text>())
                text->SetText(count);
}

void ScreensDemoController::ShowPreset(int index)
{
    // The second modulo is for negative indices, because % keeps the sign in C++. With six
    // presets, -1 gives -1, then 5, then 5, the last preset, while 6 gives 0, the first.
    _pendingPreset = ((index % kScreenPresetCount) + kScreenPresetCount) % kScreenPresetCount;
    Engine::SceneManager::LoadScene(SceneName);
}

void ScreensDemoController::NextPreset()
{
    ShowPreset(_presetIndex + 1);
}

void ScreensDemoController::Update()
{
    using Engine::Input;
    using Engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::N))
        NextPreset();
    // The loop below indexes this array by preset, so it needs at least as many keys as Presets
    // has names; a new preset needs a new key here.
    constexpr KeyCode digits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                  KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
    for (int i = 0; i < kScreenPresetCount; ++i)
        if (Input::GetKeyDown(digits[i]))
            ShowPreset(i);
}

void ScreensDemoController::PauseGame()
{
    if (_paused)
        return;
    _paused = true;
    Engine::Log::Info("ScreensDemo: game paused");
}

void ScreensDemoController::ResumeGame()
{
    if (!_paused)
        return;
    _paused = false;
    Engine::Log::Info("ScreensDemo: game resumed");
}

void ScreensDemoController::ExitLevel()
{
    Engine::Log::Info("ScreensDemo: exit level");
    // Index 1 is "BeforeStart", so leaving the level lands on the arrangement where play has not
    // begun. Reordering Presets changes where this goes.
    ShowPreset(1);
}

} // namespace Demos
