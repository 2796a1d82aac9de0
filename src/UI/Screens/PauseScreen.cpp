/*
 * Turns the two buttons of the pause window into calls on the current level flow. Resume only
 * marks the wish and starts closing; the game itself resumes in OnCloseAnimationFinished. Home
 * calls the flow directly and leaves the mark unset, so a close that follows it doesn't resume the
 * game.
 */
#include "UI/Screens/PauseScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/LevelFlow.h"

namespace UI
{

SPIRE_COMPONENT_EXTENDS(PauseScreen, PopupScreen)

namespace
{
// The constant exists only for its initialiser, which registers the required children during
// static initialisation.
[[maybe_unused]] const bool g_pauseScreenRule = [] {
    ScreenManager::RegisterTemplateRule({UIScreens::PauseScreen,
                                         "PauseScreen",
                                         {PauseScreen::RequiredChildren.begin(), PauseScreen::RequiredChildren.end()}});
    return true;
}();
} // namespace

void PauseScreen::Awake()
{
    // The frame's own pop-up animation is the close animation.
    if (RegisteredAnimatorCount() == 0)
        if (Engine::Animator* animator = GetComponent<Engine::Animator>())
            RegisterScreenAnimator(animator);
    _resumeButton = FindPart<Engine::Button>(ResumeButtonPath);
    _homeButton = FindPart<Engine::Button>(HomeButtonPath);
    if (Engine::Button* button = _resumeButton.Get())
        button->onClick.Add(this, &PauseScreen::OnResumeButton);
    if (Engine::Button* button = _homeButton.Get())
        button->onClick.Add(this, &PauseScreen::OnHomeButton);
}

void PauseScreen::OnResumeButton()
{
    // A second tap during the close animation is ignored.
    if (IsClosing())
        return;
    Engine::Log::Info("Pause screen: resume");
    _resume = true;
    Close();
}

void PauseScreen::OnHomeButton()
{
    if (IsClosing())
        return;
    Engine::Log::Info("Pause screen: home");
    // Listeners hear of the request before the flow starts leaving the level.
    HomeClicked.Invoke();
    if (ILevelFlow* flow = ILevelFlow::Current())
        flow->ExitLevel();
    else
        Engine::Log::Warning("Pause screen: no level flow to leave the level through");
}

void PauseScreen::OnCloseAnimationFinished()
{
    // Taken before the base call, which may change the closed state. A call on a screen that is
    // already closed resumes nothing.
    const bool resume = _resume && !IsClosed();
    PopupScreen::OnCloseAnimationFinished();
    if (!resume)
        return;
    // After the screens came back, so the fight resumes under the restored HUD.
    if (ILevelFlow* flow = ILevelFlow::Current())
        flow->ResumeGame();
    else
        Engine::Log::Warning("Pause screen: no level flow to resume the game through");
    // Raised even when there was no flow to resume.
    Resumed.Invoke();
}

} // namespace UI
