#include "UI/Elements/UIPagedScroll.h"

#include <gtest/gtest.h>

using UI::Elements::ScrollDirection;
using UI::Elements::UIPagedScroll;

TEST(UIPagedScroll, PagesSitOneViewportAndOneSpacingApart)
{
    EXPECT_FLOAT_EQ(UIPagedScroll::PageOffset(ScrollDirection::Horizontal, 0, 1000, 40), 0.0f);
    EXPECT_FLOAT_EQ(UIPagedScroll::PageOffset(ScrollDirection::Horizontal, 2, 1000, 40), -2080.0f);
    EXPECT_FLOAT_EQ(UIPagedScroll::PageOffset(ScrollDirection::Vertical, 2, 700, 10), 1420.0f);
}

TEST(UIPagedScroll, AReleasedDragSettlesOnTheNearestPageWithABiasTowardsMovingOn)
{
    // Page 1 of 3, viewport 1000, no spacing: page 1 rests at x = -1000. A slow drag (2 s).
    struct Case
    {
        ScrollDirection direction;
        float pastCurrent; // fraction of a page the content was left past page 1, towards page 2
        int expected;
    };
    const Case cases[] = {
        {ScrollDirection::Horizontal, 0.40f, 2},  {ScrollDirection::Horizontal, 0.30f, 1},
        {ScrollDirection::Horizontal, 0.38f, 2},  {ScrollDirection::Horizontal, 0.37f, 1},
        {ScrollDirection::Horizontal, -0.36f, 0}, {ScrollDirection::Horizontal, -0.35f, 1},
        {ScrollDirection::Vertical, 0.40f, 2},    {ScrollDirection::Vertical, -0.40f, 0},
    };
    for (const Case& c : cases)
    {
        const float current = UIPagedScroll::PageOffset(c.direction, 1, 1000, 0);
        const float sign = c.direction == ScrollDirection::Horizontal ? -1.0f : 1.0f;
        const float position = current + sign * c.pastCurrent * 1000.0f;
        EXPECT_EQ(UIPagedScroll::ChoosePage(c.direction, 1, 3, position, position - current, 2.0f, 1000, 0), c.expected)
            << "past " << c.pastCurrent << (c.direction == ScrollDirection::Vertical ? " vertical" : "");
    }
}

TEST(UIPagedScroll, AFlickTurnsOnePageButNeverPastEitherEnd)
{
    // 200 units in 0.1 s is faster than a viewport (1000) per second.
    EXPECT_EQ(UIPagedScroll::ChoosePage(ScrollDirection::Horizontal, 1, 3, -1200, -200, 0.1f, 1000, 0), 2);
    EXPECT_EQ(UIPagedScroll::ChoosePage(ScrollDirection::Horizontal, 1, 3, -800, 200, 0.1f, 1000, 0), 0);
    EXPECT_EQ(UIPagedScroll::ChoosePage(ScrollDirection::Vertical, 1, 3, 1200, 200, 0.1f, 1000, 0), 2);
    EXPECT_EQ(UIPagedScroll::ChoosePage(ScrollDirection::Horizontal, 2, 3, -2200, -200, 0.1f, 1000, 0), 2);
    EXPECT_EQ(UIPagedScroll::ChoosePage(ScrollDirection::Horizontal, 0, 3, 200, 200, 0.1f, 1000, 0), 0);
    // The same movement held for half a second is no flick: 20 % of a page snaps back.
    EXPECT_EQ(UIPagedScroll::ChoosePage(ScrollDirection::Horizontal, 1, 3, -1200, -200, 0.5f, 1000, 0), 1);
    // One page, or none at all, stays on page 0.
    EXPECT_EQ(UIPagedScroll::ChoosePage(ScrollDirection::Horizontal, 0, 1, -900, -900, 2.0f, 1000, 0), 0);
    EXPECT_EQ(UIPagedScroll::ChoosePage(ScrollDirection::Horizontal, 0, 0, -900, -900, 2.0f, 1000, 0), 0);
}

TEST(UIPagedScroll, TheEndPagesWeighTheirOneNeighbourLikeAnyOtherPage)
{
    // Three pages of 1000, no spacing, a slow drag (2 s): the end pages are left like the middle one.
    struct Case
    {
        int current;
        float position;
        int expected;
    };
    const Case cases[] = {
        {2, -2000.0f + 400.0f, 1}, // the last page pulled back 40 %: back to the previous one
        {2, -2000.0f + 300.0f, 2}, // 30 %: stays
        {2, -2000.0f - 600.0f, 2}, // pulled past the end
        {0, -400.0f, 1},           // the first page pushed on 40 %
        {0, 600.0f, 0},            // pulled before the start
    };
    for (const Case& c : cases)
    {
        const float moved = c.position - UIPagedScroll::PageOffset(ScrollDirection::Horizontal, c.current, 1000, 0);
        EXPECT_EQ(
            UIPagedScroll::ChoosePage(ScrollDirection::Horizontal, c.current, 3, c.position, moved, 2.0f, 1000, 0),
            c.expected)
            << "page " << c.current << " at " << c.position;
    }
}
