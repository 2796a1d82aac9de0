/*
 * Pairs a per-type completion record kept through Var with a time freeze held as a request token,
 * so the freeze can end with or without recording completion.
 */
#include "Game/Tutorials/BaseTutorial.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Generic/TimeController.h"
#include "GlobalSettings.h"
#include "Var.h"

namespace Game
{

SPIRE_COMPONENT(BaseTutorial, tutorialType)

bool BaseTutorial::IsTutorialComplete() const
{
    return !GlobalSettings::HudEnabled || Var::IsTutorialComplete(tutorialType);
}

void BaseTutorial::StartTutorial()
{
    _tutorialStarted = true;
    if (Generic::TimeController* time = Generic::TimeController::Current())
        _pauseRequestToken = time->AddRequest(0.0f, Generic::TimeController::Priority::TutorialPause);
}

void BaseTutorial::CompleteTutorial(bool restoreTime)
{
    Var::CompleteTutorial(tutorialType);
    if (restoreTime)
        ReleaseFreeze();
}

void BaseTutorial::ReleaseFreeze()
{
    // A negative token means no freeze is held, so a repeated call, or one after a start without a
    // time controller, does nothing.
    if (_pauseRequestToken < 0)
        return;
    if (Generic::TimeController* time = Generic::TimeController::Current())
        time->RemoveRequest(_pauseRequestToken);
    _pauseRequestToken = -1;
}

} // namespace Game
