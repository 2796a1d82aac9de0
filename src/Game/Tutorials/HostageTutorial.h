#pragma once

#include "Game/Tutorials/BaseTutorial.h"

namespace Game
{

/// Warns the player the first time a tap aims at a hostage.
class HostageTutorial final : public BaseTutorial
{
    SPIRE_COMPONENT_BODY(HostageTutorial)

  public:
    HostageTutorial() { tutorialType = TutorialType::Hostage; }
};

} // namespace Game
