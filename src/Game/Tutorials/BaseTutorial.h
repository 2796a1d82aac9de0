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

    TutorialType tutorialType = TutorialType::KillEnemy;

  protected:
    int _pauseRequestToken = -1;
    bool _tutorialStarted = false;
};

} // namespace Game
