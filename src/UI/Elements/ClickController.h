#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/PointerHandler.h"

namespace UI::Elements
{

/// Tells single, double and triple clicks apart on its own UI element. A single or double click
/// is reported once `timeLimit` seconds of game time pass without a further click; a third click
/// is reported at once.
class ClickController final : public Engine::Component, public Engine::IPointerHandler
{
    SPIRE_COMPONENT_BODY(ClickController)

  public:
    /// Seconds of game time a click waits for the next one.
    float timeLimit = 0.25f;
    /// The pointer button that counts: 0 is the left button or a finger, the only button whose
    /// clicks reach UI elements.
    int button = 0;

    /// Raised at once by the first click of a series.
    Engine::Event<> onAtLeastOneClick;
    Engine::Event<> onSingleClick;
    Engine::Event<> onDoubleClick;
    Engine::Event<> onTripleClick;

    /// Clicks of the series so far.
    int clickCount = 0;
    /// The pending single or double notification, or none.
    Engine::RoutineHandle delayedClick{};

    void onClick(const Engine::PointerEventData& data);

    bool HandlesPress() const override { return true; }
    void OnPointerClick(const Engine::PointerEventData& data) override { onClick(data); }
    void OnDisable() override;

  private:
    Engine::Routine RaiseAfterTimeLimit(Engine::Event<>* notification);
    void StopDelayedClick();
};

} // namespace UI::Elements
