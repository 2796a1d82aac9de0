#pragma once

#include "Engine/UI/LayoutGroup.h"

namespace Engine
{

/// Lays children out in cells of one size, row by row from the top-left.
class GridLayoutGroup final : public LayoutGroup
{
    SPIRE_COMPONENT_BODY(GridLayoutGroup)

  public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    /// Columns and rows for `count` children in `self` as laid out.
    void GridShape(RectTransform& self, int count, int& columns, int& rows) const;

    void Arrange(RectTransform& self) override;
    Vector2 PreferredSize(RectTransform& self) override;
    bool FitsAxis(int axis) const override
    {
        return constraint == GridConstraint::FixedRowCount ? axis == 0 : axis == 1;
    }
};

} // namespace Engine
