#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string_view>

namespace Engine
{
class Animator;
}

namespace UI::Elements
{

/// One dot of a dotted progress row. Its animator plays "to_in" when it fills, "off" when it
/// empties and "on" to show the filled state without the fill animation.
class ProgressPoint final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ProgressPoint)

  public:
    static constexpr std::string_view OnTrigger = "on";
    static constexpr std::string_view OffTrigger = "off";
    static constexpr std::string_view ToInTrigger = "to_in";

    /// Animated; nothing when the state is unchanged.
    void SetState(bool on);
    void SetStateNoAnimation(bool on);
    bool IsOn() const { return _isOn; }

    void OnEnable() override;
    bool WantsUpdates() const override { return false; }

  private:
    void ResetTriggers(Engine::Animator& animator) const;

    Engine::Ref<Engine::Animator> _animator;
    bool _isOn = false;
};

} // namespace UI::Elements
