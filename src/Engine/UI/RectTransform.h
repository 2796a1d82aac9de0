#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Geometry.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine
{

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectMask;

/// The rectangle of a UI object, laid out inside its parent's rectangle by anchors, pivot, anchored
/// position and size delta. It sits beside the object's Transform: the canvas writes the laid-out
/// position into the Transform's local position (x, y; z is left alone), and the Transform's scale
/// and rotation turn and scale the drawn rectangle about the pivot. Moving the Transform (a tween,
/// SetLocalPosition) moves the anchored position with it, so both views stay in step.
///
/// Canvas units: the canvas maps them to screen pixels (bottom-left origin) through its scale
/// factor; everything screen-side below ("Screen...") is in pixels.
class RectTransform final : public Component
{
    SPIRE_COMPONENT_BODY(RectTransform)

  public:
    /// Fractions of the parent's rectangle the corners are anchored to.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle (fraction of its size) that is placed and scaled about.
    Vector2 pivot{0.5f, 0.5f};
    /// Of the pivot from the anchors' reference point, in canvas units.
    Vector2 anchoredPosition{};
    /// Size minus the anchors' span (equal anchors: the size itself), in canvas units.
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The rectangle in this object's own space (the pivot at the origin), as last laid out.
    const Rect& GetRect() const { return _rect; }
    Vector2 Size() const { return _rect.Size(); }
    /// Sets sizeDelta so that the laid-out size becomes `size` with the current anchors.
    void SetSize(Vector2 size);
    /// Anchors at one point of the parent (the same fraction for min and max).
    void SetAnchors(Vector2 min, Vector2 max)
    {
        anchorMin = min;
        anchorMax = max;
    }

    /// Screen corners as last laid out: bottom-left, top-left, top-right, bottom-right.
    const std::array<Vector2, 4>& ScreenCorners() const { return _corners; }
    /// The drawn corners in world space (bottom-left, top-left, top-right, bottom-right). Below a
    /// root canvas world space is the screen, in pixels, so x and y match ScreenCorners().
    void GetWorldCorners(std::array<Vector3, 4>& out) const;
    /// Rectangle space to screen: x' = m[0] x + m[1] y + m[2], y' = m[3] x + m[4] y + m[5].
    std::array<float, 6> ScreenAffine() const { return {_a, _b, _tx, _c, _d, _ty}; }
    /// Axis-aligned screen rectangle around the drawn corners, in pixels.
    Rect ScreenRect() const;
    /// Screen pixel to this object's rectangle space; false when the rectangle is degenerate
    /// (scaled to nothing).
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    Vector2 LocalPointToScreen(Vector2 local) const;
    /// True when the screen point falls inside the drawn rectangle grown by `padding` (left, bottom,
    /// right, top; positive shrinks it).
    bool ContainsScreenPoint(Vector2 screen, Vector4 padding = {}) const;

    /// The root canvas this object was last laid out under (null before layout, or once it is gone).
    Canvas* GetCanvas() const { return _canvas.Get(); }
    /// Product of the CanvasGroup alphas from the canvas down to this object.
    float GroupAlpha() const { return _groupAlpha; }
    /// False when a CanvasGroup above (or on) this object is not interactable.
    bool GroupInteractable() const { return _groupInteractable; }
    /// False when a CanvasGroup above (or on) this object does not block raycasts.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    /// Screen rectangle that clips this object (RectMasks above it), when IsClipped().
    bool IsClipped() const { return _clipped; }
    const Rect& ClipRect() const { return _clipRect; }

    /// Offset added to the laid-out position, for animation channels; it is not part of the
    /// anchored position.
    void SetAnimatedOffset(Vector3 offset) { _animatedOffset = offset; }
    Vector3 AnimatedOffset() const { return _animatedOffset; }

    Graphic* AttachedGraphic() const { return _graphic; }
    LayoutGroup* AttachedLayoutGroup() const { return _layoutGroup; }

    /// Calls f(RectTransform&) for each child object that is active and has a RectTransform, in
    /// order. The lookup is cached until the children or their rects change.
    template <class F> void ForEachChildRect(F&& f)
    {
        RefreshChildren();
        for (size_t i = 0; i < _children.size(); ++i)
        {
            const ChildEntry& e = _children[i];
            if (!e.rect || !IsLaidOut(*e.transform))
                continue;
            f(*e.rect);
        }
    }

    ~RectTransform() override;
    bool WantsUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    // Sibling UI components announce themselves here while they are enabled.
    void Attach(Graphic* graphic) { _graphic = graphic; }
    void Attach(CanvasGroup* group) { _group = group; }
    void Attach(LayoutGroup* group) { _layoutGroup = group; }
    void Attach(RectMask* mask) { _mask = mask; }
    void Detach(const Component* component);

  private:
    struct ChildEntry
    {
        Transform* transform = nullptr;
        RectTransform* rect = nullptr;
    };
    void RefreshChildren();
    static bool IsLaidOut(const Transform& child);

    friend class Canvas;
    friend class LayoutGroup;
    friend class ScrollRect;

    Rect _rect{-50.0f, -50.0f, 100.0f, 100.0f};
    std::array<Vector2, 4> _corners{};
    // Local (rect space) to screen: x' = a x + b y + tx, y' = c x + d y + ty.
    float _a = 1.0f, _b = 0.0f, _c = 0.0f, _d = 1.0f, _tx = 0.0f, _ty = 0.0f;
    Vector3 _lastWritten{};
    Vector2 _layoutAnchoredPosition{};
    bool _hasLayout = false;
    Vector3 _animatedOffset{};
    Ref<Canvas> _canvas;
    float _groupAlpha = 1.0f;
    bool _groupInteractable = true;
    bool _blocksRaycasts = true;
    bool _clipped = false;
    Rect _clipRect{};

    Graphic* _graphic = nullptr;
    CanvasGroup* _group = nullptr;
    LayoutGroup* _layoutGroup = nullptr;
    RectMask* _mask = nullptr;

    std::vector<ChildEntry> _children;
    uint64_t _childrenVersion = 0;
};

} // namespace Engine
