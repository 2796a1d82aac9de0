#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Content/Record.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/GameMode.h"

#include <vector>

namespace Engine
{
class GameObject;
}

namespace UI::Elements
{

struct BackgroundDescription
{
    Game::GameMode Mode = Game::GameMode::AroundTower;
    Engine::Ref<Engine::GameObject> Background;
};
SPIRE_RECORD(BackgroundDescription, Mode, Background)

/// Shows the menu background of the game mode being played and hides the others.
class BackgroundSwitcher final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(BackgroundSwitcher)

  public:
    std::vector<BackgroundDescription> backgrounds;

    void Awake() override;
    bool WantsUpdates() const override { return false; }
};

} // namespace UI::Elements
