#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Game/TutorialType.h"

namespace Game
{

/// A tutorial trigger placed in a chunk template; each type runs once per player.
class BaseTutorial : public Engine::Component
{
    SPIRE_COMPONENT_BODY(BaseTutorial)

  public:
    TutorialType Type() const { return tutorialType; }
    bool Started() const { return _tutorialStarted; }

    /// Every tutorial counts as complete without the HUD.
    bool IsTutorialComplete() const;
    /// Stores the type as done; with `restoreTime` the game's freeze ends too.
    void CompleteTutorial(bool restoreTime);

    TutorialType tutorialType = TutorialType::KillEnemy;

  protected:
    /// Freezes the game at tutorial priority.
    void StartTutorial();
    /// Ends the freeze, if any, without counting the tutorial as done.
    void ReleaseFreeze();

    int _pauseRequestToken = -1;
    bool _tutorialStarted = false;
};

} // namespace Game
