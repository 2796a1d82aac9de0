#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"

namespace Engine
{

/// Clips the drawing and the hit testing of everything below this object to its rectangle (the
/// viewport of a scroll view). Clip rectangles are screen-aligned: a rotated mask clips to the box
/// around it.
class RectMask final : public Component
{
    SPIRE_COMPONENT_BODY(RectMask)

  public:
    bool WantsUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
