#pragma once

#include "Engine/UI/LayoutGroup.h"

namespace Engine
{

/// Stacks children in a row or a column with spacing, aligned by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
    SPIRE_COMPONENT_BODY(HorizontalOrVerticalLayoutGroup)

  public:
    float spacing = 0.0f;
    /// Children take the group's inner width (height) instead of their own: across the stacking
    /// axis they fill it, along it they share it equally.
    bool childControlWidth = false;
    bool childControlHeight = false;

    void Arrange(RectTransform& self) override;
    Vector2 PreferredSize(RectTransform& self) override;
    bool FitsAxis(int axis) const override { return axis == (_vertical ? 1 : 0); }

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

  private:
    bool _vertical = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
    SPIRE_COMPONENT_BODY(HorizontalLayoutGroup)

  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
    SPIRE_COMPONENT_BODY(VerticalLayoutGroup)

  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace Engine
