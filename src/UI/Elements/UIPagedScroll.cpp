/*
 * Scrolls content one page at a time by dragging and settles it on a page afterwards. While a drag
 * lasts, OnDrag moves the content; on release ChoosePage picks the page and StartSnap records
 * where the content stands. Update then eases from that point to the page's offset. The scrolling
 * flag decides which of the two writes the position, and FitPages keeps pages at viewport size so
 * that the offsets hold.
 */
#include "UI/Elements/UIPagedScroll.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/LinearLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Generic/Interp.h"

#include <algorithm>
#include <cmath>

namespace UI::Elements
{

SPIRE_COMPONENT(UIPagedScroll, Content, ViewPort, direction, snapInterval)

float UIPagedScroll::PageOffset(ScrollDirection direction, int page, float viewportSize, float spacing)
{
    const float p = static_cast<float>(page);
    if (direction == ScrollDirection::Horizontal)
        return -(spacing * p) - viewportSize * p;
    return viewportSize * p + spacing * p;
}

int UIPagedScroll::ChoosePage(ScrollDirection direction, int currentPage, int pageCount, float position, float moved,
                              float seconds, float viewportSize, float spacing)
{
    // An empty scroll gives last = 0, which keeps the clamp range valid and the result at page 0.
    const int last = std::max(pageCount - 1, 0);
    auto clamp = [last](int page) { return std::clamp(page, 0, last); };
    const int current = clamp(currentPage);
    // A flick is a short drag faster than one viewport per second. Moving -150 in 0.1 seconds on a
    // 1000 wide viewport is 1500 per second, so it turns to the next page if 0.1 is below
    // kFlickSeconds, however small the distance.
    if (seconds > 0.0f && seconds < kFlickSeconds && std::fabs(moved) / seconds > viewportSize)
    {
        // Horizontally the content moves left (negative) to reach later pages; vertically up.
        const bool forward = direction == ScrollDirection::Horizontal ? moved < 0.0f : moved > 0.0f;
        return clamp(forward ? current + 1 : current - 1);
    }
    // The neighbours are weighed where they would sit even past either end, and only the choice is
    // kept in range: on the last page a clamped "next" would be the current page itself, and its
    // weight would keep the content from ever going back.
    auto distance = [&](int page) { return std::fabs(position - PageOffset(direction, page, viewportSize, spacing)); };
    // A smaller weight lets a neighbour win sooner. On page 1 at position -1300, with size 1000
    // and no spacing, the current page is 300 away and the next 700, so next beats current only if
    // kNextWeight is below 3/7.
    const float toPrevious = distance(current - 1) * kPreviousWeight;
    const float toNext = distance(current + 1) * kNextWeight;
    const float toCurrent = distance(current);
    // The comparisons are strict: a tie with the current page stays on it, and a tie between the
    // neighbours goes to the next page.
    if (toPrevious < toNext && toPrevious < toCurrent)
        return clamp(current - 1);
    if (toNext < toCurrent)
        return clamp(current + 1);
    return current;
}

int UIPagedScroll::PageCount() const
{
    const Engine::RectTransform* content = Content.Get();
    return content ? content->GetTransform().ChildCount() : 0;
}

float UIPagedScroll::ViewportSize() const
{
    const Engine::RectTransform* view = ViewPort.Get();
    if (!view)
        return 0.0f;
    return direction == ScrollDirection::Horizontal ? view->Size().x : view->Size().y;
}

// Reads the gap from the layout group on the content, so offsets follow the real layout; no group
// means no gap.
float UIPagedScroll::Spacing() const
{
    const Engine::RectTransform* content = Content.Get();
    if (!content)
        return 0.0f;
    const auto* group = content->GetGameObject().GetComponent<Engine::HorizontalOrVerticalLayoutGroup>();
    return group ? group->spacing : 0.0f;
}

float UIPagedScroll::ContentPosition() const
{
    const Engine::RectTransform* content = Content.Get();
    if (!content)
        return 0.0f;
    return direction == ScrollDirection::Horizontal ? content->anchoredPosition.x : content->anchoredPosition.y;
}

void UIPagedScroll::SetContentPosition(float value)
{
    Engine::RectTransform* content = Content.Get();
    if (!content)
        return;
    if (direction == ScrollDirection::Horizontal)
        content->anchoredPosition.x = value;
    else
        content->anchoredPosition.y = value;
}

// Stores both axes; Update reads the one that matches the direction.
void UIPagedScroll::StartSnap()
{
    if (const Engine::RectTransform* content = Content.Get())
    {
        snapStart_x = content->anchoredPosition.x;
        snapStart_y = content->anchoredPosition.y;
    }
    snapTimer = 0.0f;
}

// Does not jump: the page is clamped into range and Update eases towards it from the current
// position.
void UIPagedScroll::SetPage(int page)
{
    currentPage = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    StartSnap();
}

void UIPagedScroll::OnBeginDrag(const Engine::PointerEventData&)
{
    scrolling = true;
    timeStart = Engine::Time::RealTime();
    moved = 0.0f;
    snapTimer = 0.0f;
}

void UIPagedScroll::OnDrag(const Engine::PointerEventData& data)
{
    const Engine::RectTransform* view = ViewPort.Get();
    if (!scrolling || !view)
        return;
    // The finger's movement in the viewport's own units.
    Engine::Vector2 from, to;
    // Both ends of the step are converted, so the difference is free of screen scaling.
    if (!view->ScreenPointToLocalPoint(data.position - data.delta, from) ||
        !view->ScreenPointToLocalPoint(data.position, to))
        return;
    const float delta = direction == ScrollDirection::Horizontal ? to.x - from.x : to.y - from.y;
    const float size = ViewportSize();
    // The size is a divisor below.
    if (size <= 0.0f)
        return;
    // The drag stiffens as it gets longer. With size 1000, 400 already moved and a step of 100,
    // SineIn receives (1000 - 500) / 1000 = 0.5; the input falls to 0 at a full viewport.
    const float scaled = delta * Generic::Interp::SineIn(0.0f, 1.0f, (size - std::fabs(delta + moved)) / size);
    SetContentPosition(ContentPosition() + scaled);
    // Adds up what the content moved, not the finger, and this sum feeds the flick test.
    moved += scaled;
}

void UIPagedScroll::OnEndDrag(const Engine::PointerEventData&)
{
    // A drag cancelled by OnDisable ends here without choosing a page.
    if (!scrolling)
        return;
    scrolling = false;
    const float seconds = Engine::Time::RealTime() - timeStart;
    currentPage =
        ChoosePage(direction, currentPage, PageCount(), ContentPosition(), moved, seconds, ViewportSize(), Spacing());
    // The new page and the snap are set before the event, so listeners see the final choice.
    StartSnap();
    OnDragStopped.Invoke();
}

// Drops an unfinished drag; otherwise Update would keep returning early and never settle the
// content.
void UIPagedScroll::OnDisable()
{
    scrolling = false;
}

// Gives the content and each child page the viewport's size, writing only on a difference. It runs
// during drags too, so a resized viewport is followed at once.
void UIPagedScroll::FitPages()
{
    Engine::RectTransform* content = Content.Get();
    const Engine::RectTransform* view = ViewPort.Get();
    if (!content || !view)
        return;
    const Engine::Vector2 size = view->Size();
    if (!(content->sizeDelta == size))
        content->sizeDelta = size;
    Engine::Transform& t = content->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (auto* page = t.GetChild(i)->GetGameObject().GetComponent<Engine::RectTransform>())
            if (!(page->sizeDelta == size))
                page->sizeDelta = size;
}

void UIPagedScroll::Update()
{
    FitPages();
    if (scrolling)
        return;
    // A page removed under the scroll must not leave it resting past the end.
    currentPage = std::clamp(currentPage, 0, std::max(PageCount() - 1, 0));
    snapTimer += Engine::Time::UnscaledDeltaTime();
    const float start = direction == ScrollDirection::Horizontal ? snapStart_x : snapStart_y;
    // Computed anew each frame, so the resting place follows changes of viewport size or spacing.
    const float target = PageOffset(direction, currentPage, ViewportSize(), Spacing());
    // An interval of zero or less snaps at once. The timer is not capped, so t keeps growing past
    // 1 while the page rests.
    const float t = snapInterval > 0.0f ? snapTimer / snapInterval : 1.0f;
    SetContentPosition(Generic::Interp::SineIn(start, target, t));
}

} // namespace UI::Elements
