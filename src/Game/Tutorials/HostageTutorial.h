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

    /// Called when a tap aims at this hostage. True when the tutorial took the tap (the first time
    /// for this player, with the HUD on); the tap then fires no shot.
    bool HandleTutorial();
};

} // namespace Game
