#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/PointerHandler.h"

namespace Engine
{
class RectTransform;
}

namespace UI::Elements
{

enum class ScrollDirection
{
    Vertical = 0,
    Horizontal = 1,
};

/// A scroll view that rests on whole pages: `Content` holds one child per page, laid out in a row
/// or a column; `ViewPort` is one page. A drag resists as it grows; on release a quick flick turns
/// the page, otherwise the nearest page wins (with a bias towards moving on), and the content
/// eases onto it. Each page child is kept at the viewport's size.
class UIPagedScroll final : public Engine::Component, public Engine::IPointerHandler
{
    SPIRE_COMPONENT_BODY(UIPagedScroll)

  public:
    /// A release faster than this (seconds) may be a flick.
    static constexpr float kFlickSeconds = 0.4f;
    static constexpr float kPreviousWeight = 0.55f;
    static constexpr float kNextWeight = 0.6f;

    Engine::Ref<Engine::RectTransform> Content;
    Engine::Ref<Engine::RectTransform> ViewPort;
    ScrollDirection direction = ScrollDirection::Horizontal;
    float snapInterval = 0.3f;

    /// Raised when a drag ends, after the target page was chosen.
    Engine::Event<> OnDragStopped;

    /// The content coordinate along the direction at which page `page` fills the viewport.
    static float PageOffset(ScrollDirection direction, int page, float viewportSize, float spacing);
    /// The page a released drag settles on. `position` is the content coordinate along the
    /// direction, `moved` the drag's scaled movement and `seconds` its duration.
    static int ChoosePage(ScrollDirection direction, int currentPage, int pageCount, float position, float moved,
                          float seconds, float viewportSize, float spacing);

    int CurrentPage() const { return currentPage; }
    int PageCount() const;
    /// Eases onto `page` (clamped to the pages there are).
    void SetPage(int page);
    bool IsScrolling() const { return scrolling; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

    void Update() override;
    void OnDisable() override;

  private:
    float ViewportSize() const;
    float Spacing() const;
    float ContentPosition() const;
    void SetContentPosition(float value);
    void StartSnap();
    void FitPages();

    float snapTimer = 0.0f;
    float snapStart_x = 0.0f;
    float snapStart_y = 0.0f;
    int currentPage = 0;
    float timeStart = 0.0f;
    float moved = 0.0f;
    bool scrolling = false;
};

} // namespace UI::Elements
