#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "UI/BaseScreen.h"

#include <string_view>

namespace Engine
{
class RectTransform;
class Text;
} // namespace Engine

namespace UI
{

/// The tutorial's message over its target ("TAP TO SHOOT"); the next release of the finger (or
/// the mouse button) closes it.
class TutorialMessage final : public BaseScreen
{
    SPIRE_COMPONENT_BODY(TutorialMessage)

  public:
    Engine::Ref<Engine::RectTransform> tutorialPositionAnchor;
    Engine::Ref<Engine::Text> tutorialText;

    /// Places the anchor over `position` (world) as the main camera sees it.
    void Init(Engine::Vector3 position, std::string_view message);

    UIScreens GetScreenType() const override { return UIScreens::TutorialMessage; }
    bool WantsUpdates() const override { return true; }
    void Update() override;
};

} // namespace UI
