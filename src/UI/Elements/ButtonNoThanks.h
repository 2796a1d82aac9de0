#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>
#include <string_view>

namespace Engine
{
class Button;
class Text;
} // namespace Engine

namespace UI::Elements
{

/// The decline button of the reward screens. It carries a big and a small label and shows one of
/// them; the two always hold the same text.
class ButtonNoThanks final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ButtonNoThanks)

  public:
    static constexpr std::string_view NoThanksText = "NO, THANKS";

    /// The big label's text; empty without one.
    std::string Text() const;
    /// Sets both labels.
    void SetText(std::string_view text);
    void SetTextToNoThanks() { SetText(NoThanksText); }
    void SetSmall();
    void SetBig();
    bool IsSmall() const { return _isSmall; }
    Engine::Button* Button() const { return _button.Get(); }

    void Start() override;
    /// Anything that switched a label on or off this frame is put back as SetSmall/SetBig said.
    void LateUpdate() override;

  private:
    void ApplySize();

    Engine::Ref<Engine::Text> _bigLabel;
    Engine::Ref<Engine::Text> _smallLabel;
    Engine::Ref<Engine::Button> _button;
    bool _isSmall = false;
};

} // namespace UI::Elements
