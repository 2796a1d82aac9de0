/*
 * Checks where the vertical, horizontal and grid layout groups put their children and how large a
 * fitted box becomes. Each test adds a group to the same 600x1000 box, creates children in the
 * order they should be laid out, runs UiSystem::LayoutAll and compares rects measured from the
 * box's top-left corner. Changes to a group's settings show up in the rects only after another
 * LayoutAll, so every change is followed by one before the next expectations.
 */
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/LinearLayoutGroup.h"
#include "UiTestSupport.h"

using namespace Engine;
using UiTest::ExpectRectNear;

namespace
{
class LayoutGroupTest : public UiTest::UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        canvas = &MakeCanvas();
        // 600x1000 with its top-left corner at screen (100, 1800).
        box = &MakeRect(*canvas, "Box", {0, 1}, {0, 1}, {100, -120}, {600, 1000}, {0, 1});
    }

    RectTransform& Child(const std::string& name, Vector2 size) { return MakeCentered(*box, name, {0, 0}, size); }

    /// A child's rect relative to the box's top-left corner, y down (as layouts are written).
    Rect InBox(const RectTransform& child) const
    {
        // Screen y grows upwards, so the distance down is taken between the top edges: a child
        // whose top is at 1770 in a box whose top is at 1800 gets y 30.
        const Rect r = child.ScreenRect(), b = box->ScreenRect();
        return Rect(r.x - b.x, b.YMax() - r.YMax(), r.width, r.height);
    }

    Canvas* canvas = nullptr;
    RectTransform* box = nullptr;
};
} // namespace

TEST_F(LayoutGroupTest, VerticalGroupStacksWithPaddingSpacingAndAlignment)
{
    auto& group = box->GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 20, 30, 40};
    group.spacing = 15;
    group.childAlignment = TextAnchor::UpperCenter;
    RectTransform& a = Child("A", {200, 100});
    RectTransform& b = Child("B", {300, 50});
    RectTransform& hidden = Child("Hidden", {999, 999});
    RectTransform& c = Child("C", {100, 80});
    // Hidden sits between B and C, so if inactive children still took space, C would land far
    // below 210.
    hidden.GetGameObject().SetActive(false);
    UiSystem::LayoutAll();
    // Inner width 570 from x 10; children centred across it, stacked from the top padding.
    ExpectRectNear(InBox(a), Rect(10 + (570 - 200) / 2.0f, 30, 200, 100));
    ExpectRectNear(InBox(b), Rect(10 + (570 - 300) / 2.0f, 145, 300, 50));
    ExpectRectNear(InBox(c), Rect(10 + (570 - 100) / 2.0f, 210, 100, 80));

    // Lower alignment moves the block to the bottom padding; controlling width fills the row.
    group.childAlignment = TextAnchor::LowerLeft;
    group.childControlWidth = true;
    UiSystem::LayoutAll();
    // The block is 260 tall, so it starts at 700 and C ends at 960, 40 above the box's bottom
    // edge.
    const float blockTop = 1000 - 40 - (100 + 50 + 80 + 2 * 15);
    ExpectRectNear(InBox(a), Rect(10, blockTop, 570, 100));
    ExpectRectNear(InBox(c), Rect(10, blockTop + 100 + 15 + 50 + 15, 570, 80));

    // Fitting the content: the box becomes as tall as its children need.
    group.fitToContent = true;
    UiSystem::LayoutAll();
    EXPECT_NEAR(box->Size().y, 30 + 40 + 230 + 30, 0.01f);
    EXPECT_NEAR(box->Size().x, 600, 0.01f);
}

TEST_F(LayoutGroupTest, HorizontalGroupSharesTheRowWhenItControlsWidths)
{
    auto& group = box->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 20;
    group.childAlignment = TextAnchor::MiddleRight;
    RectTransform& a = Child("A", {100, 100});
    RectTransform& b = Child("B", {150, 60});
    UiSystem::LayoutAll();
    // The row is 100 + 20 + 150 = 270 wide and ends at the right edge; each child is centred
    // vertically on its own height.
    ExpectRectNear(InBox(a), Rect(600 - 270, 450, 100, 100));
    ExpectRectNear(InBox(b), Rect(600 - 150, 470, 150, 60));

    group.childControlWidth = true;
    group.childControlHeight = true;
    UiSystem::LayoutAll();
    // The 580 left after spacing is split evenly, whatever widths the children had before.
    ExpectRectNear(InBox(a), Rect(0, 0, 290, 1000));
    ExpectRectNear(InBox(b), Rect(310, 0, 290, 1000));
}

TEST_F(LayoutGroupTest, GridFillsRowsAndFitsItsHeight)
{
    auto& grid = box->GetGameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {150, 120};
    grid.spacing = {10, 20};
    grid.padding = {5, 5, 8, 8};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&Child("Cell" + std::to_string(i), {1, 1}));

    // Flexible: as many 150-wide columns as fit 590 units with 10 between them: 3.
    UiSystem::LayoutAll();
    int columns = 0, rows = 0;
    grid.GridShape(*box, 7, columns, rows);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 3);
    // Cells fill row by row, so index 4 is the second column of the second row. A fourth column
    // would need 630 units.
    ExpectRectNear(InBox(*cells[4]), Rect(5 + 160, 8 + 140, 150, 120));
    ExpectRectNear(InBox(*cells[6]), Rect(5, 8 + 280, 150, 120));

    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = TextAnchor::UpperCenter;
    grid.fitToContent = true;
    UiSystem::LayoutAll();
    // Four rows of two, centred in the width; the box fits their height.
    EXPECT_NEAR(box->Size().y, 8 + 8 + 4 * 120 + 3 * 20, 0.01f);
    const float left = 5 + (590 - 310) / 2.0f;
    ExpectRectNear(InBox(*cells[3]), Rect(left + 160, 8 + 140, 150, 120));
    // The seventh cell is alone in the last row and stays in the left column; only the grid as a
    // whole is centred.
    ExpectRectNear(InBox(*cells[6]), Rect(left, 8 + 420, 150, 120));
}

TEST_F(LayoutGroupTest, NestedFittingGroupsSizeFromTheInsideOut)
{
    auto& outer = box->GetGameObject().AddComponent<VerticalLayoutGroup>();
    outer.spacing = 10;
    outer.fitToContent = true;
    RectTransform& row = Child("Row", {600, 10});
    auto& inner = row.GetGameObject().AddComponent<VerticalLayoutGroup>();
    inner.fitToContent = true;
    MakeCentered(row, "R1", {0, 0}, {100, 70});
    MakeCentered(row, "R2", {0, 0}, {100, 30});
    RectTransform& after = Child("After", {100, 50});
    UiSystem::LayoutAll();
    // The row starts 10 tall and must grow to 70 + 30 before the outer group uses its height; with
    // the old height After would sit at 20 instead of 110.
    EXPECT_NEAR(row.Size().y, 100, 0.01f);
    ExpectRectNear(InBox(after), Rect(0, 110, 100, 50));
    EXPECT_NEAR(box->Size().y, 160, 0.01f);
}
