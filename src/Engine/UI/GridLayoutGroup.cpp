/*
 * Sizes and places children in equal cells. PreferredSize() and Arrange() both take their columns
 * and rows from GridShape(), so the measured size and the final placement agree. A flexible grid
 * derives its columns from the current width, so that width must be settled before either is
 * called.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include "Engine/Content/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(GridLayoutGroup, LayoutGroup, cellSize, spacing, constraint, constraintCount)

void GridLayoutGroup::GridShape(RectTransform& self, int count, int& columns, int& rows) const
{
    const int fixed = std::max(constraintCount, 1);
    if (constraint == GridConstraint::FixedColumnCount)
        columns = fixed;
    else if (constraint == GridConstraint::FixedRowCount)
        columns = std::max((count + fixed - 1) / fixed, 1);
    else
    {
        // As many as fit the width (at least one).
        const float inner = RectOf(self).width - padding.left - padding.right;
        const float step = cellSize.x + spacing.x;
        // The last column needs no spacing after it, so one spacing is added to the width: 320
        // inside with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small bias
        // stops rounding from losing a column that fits exactly.
        columns = step > 0.0f ? std::max(static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)), 1) : 1;
    }
    rows = count > 0 ? (count + columns - 1) / columns : 0;
    if (constraint == GridConstraint::FixedRowCount)
        rows = std::min(rows, fixed);
}

Vector2 GridLayoutGroup::PreferredSize(RectTransform& self)
{
    const int n = CountChildren(self);
    int columns = 1, rows = 0;
    GridShape(self, n, columns, rows);
    // Two children in a grid of four fixed columns ask for the width of two.
    const int usedColumns = std::min(columns, std::max(n, 1));
    return {padding.left + padding.right + usedColumns * cellSize.x + std::max(usedColumns - 1, 0) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y};
}

void GridLayoutGroup::Arrange(RectTransform& self)
{
    const int n = CountChildren(self);
    if (n == 0)
        return;
    int columns = 1, rows = 0;
    GridShape(self, n, columns, rows);
    const int usedColumns = std::min(columns, n);
    const Rect& r = RectOf(self);
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    const float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    const float blockH = rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
    const float left = padding.left + (innerW - blockW) * AnchorX(childAlignment);
    // Place() measures down from the top edge, so the vertical alignment factor is inverted.
    const float top = padding.top + (innerH - blockH) * (1.0f - AnchorY(childAlignment));
    int i = 0;
    ForEachChild(self, [&](RectTransform& child) {
        const int column = i % columns, row = i / columns;
        Place(child, left + column * (cellSize.x + spacing.x), top + row * (cellSize.y + spacing.y), cellSize);
        ++i;
    });
}

} // namespace Engine
