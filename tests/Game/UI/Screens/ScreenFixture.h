#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "UI/BaseScreen.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/LevelFlow.h"

#include <gtest/gtest.h>

namespace ScreenTests
{

/// Counts what the screens ask of the level's owner.
class RecordingFlow final : public Engine::Component, public UI::ILevelFlow
{
  public:
    bool started = false;
    int pauses = 0;
    int resumes = 0;
    int exits = 0;

    bool IsStartAnimationTriggered() const override { return started; }
    void PauseGame() override { ++pauses; }
    void ResumeGame() override { ++resumes; }
    void ExitLevel() override { ++exits; }
    bool WantsUpdates() const override { return false; }
};

/// The shipped screen templates under a 1080x1920 canvas (one canvas unit per pixel), a screen
/// manager and a recording level flow.
class ScreenFixture : public ::testing::Test
{
  protected:
    ScreenFixture()
    {
        Orbik::Configure({});
        UI::ScreenManager::SetMapping(nullptr); // the manager loads the shipped mapping
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& screens = Engine::GameObject::Create("Screens", &canvas.GetTransform());
        auto& rect = screens.AddComponent<Engine::RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        manager = &screens.AddComponent<UI::ScreenManager>();
        flow = &canvas.AddComponent<RecordingFlow>();
        UI::ILevelFlow::SetCurrent(flow);
        game.RunFrames(1);
    }

    ~ScreenFixture() override
    {
        UI::ILevelFlow::SetCurrent(nullptr);
        UI::ScreenManager::SetMapping(nullptr);
        Engine::Time::SetTimeScale(1.0f);
        Orbik::Configure({});
    }

    template <class T> T* Show(UI::UIScreens type)
    {
        T* screen = dynamic_cast<T*>(manager->Show(type));
        EXPECT_NE(screen, nullptr);
        game.RunFrames(1);
        return screen;
    }

    /// A real tap at (x, y) canvas units from the bottom-left; delivered before this returns.
    void Tap(float x, float y)
    {
        game.Tap(x, y);
        game.RunFrames(3);
    }

    static bool Active(const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }

    Testing::HeadlessGame game;
    UI::ScreenManager* manager = nullptr;
    RecordingFlow* flow = nullptr;
};

} // namespace ScreenTests
