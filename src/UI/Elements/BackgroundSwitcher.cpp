/*
 * Compares each listed background's mode with GlobalSettings::GameMode once, in Awake, so a later
 * mode change does not switch the picture; empty references are skipped.
 */
#include "UI/Elements/BackgroundSwitcher.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "GlobalSettings.h"

namespace UI::Elements
{

SPIRE_COMPONENT(BackgroundSwitcher, backgrounds)

void BackgroundSwitcher::Awake()
{
    for (const BackgroundDescription& description : backgrounds)
        if (Engine::GameObject* background = description.Background.Get())
            background->SetActive(description.Mode == GlobalSettings::GameMode);
}

} // namespace UI::Elements
