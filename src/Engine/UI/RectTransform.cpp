/*
 * Holds the parts of a UI rectangle that work from its last layout: conversion between screen and
 * rectangle space, hit tests, resizing, and the lookups of child rects and sibling UI components.
 * The child lookup is cached against a global counter that moves on when rects are enabled,
 * disabled or destroyed. Sibling components are held as plain pointers, filled by Attach or by the
 * scan in OnEnable and cleared by Detach or OnDisable.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectMask.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

SPIRE_COMPONENT(RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)

namespace
{
// Moves on whenever any rect appears, goes or is switched on or off: the child caches compare it.
uint64_t g_rectsVersion = 1;
} // namespace

RectTransform::~RectTransform()
{
    // Parents cache raw pointers to this rect, so the counter must move on before one of them
    // reads its cache again.
    ++g_rectsVersion;
}

bool RectTransform::IsLaidOut(const Transform& child)
{
    const GameObject& go = child.GetGameObject();
    return go.ActiveInHierarchy() && !go.IsDestroying();
}

void RectTransform::RefreshChildren()
{
    const auto& kids = GetTransform().Children();
    // The counter covers changes to rects but not reparenting or reordering, so the child list is
    // compared entry by entry as well.
    bool valid = _childrenVersion == g_rectsVersion && _children.size() == kids.size();
    for (size_t i = 0; valid && i < kids.size(); ++i)
        valid = _children[i].transform == kids[i];
    if (valid)
        return;
    _children.resize(kids.size());
    // Children without a RectTransform keep an entry with a null rect, so that indices match the
    // child list; inactive ones are kept too and skipped during iteration.
    for (size_t i = 0; i < kids.size(); ++i)
        _children[i] = {kids[i], kids[i]->GetGameObject().GetComponent<RectTransform>()};
    _childrenVersion = g_rectsVersion;
}

void RectTransform::OnEnable()
{
    ++g_rectsVersion;
    // Siblings enabled before this component could not find it; pick them up now.
    for (const auto& c : GetGameObject().Components())
    {
        if (!c->IsActiveAndEnabled())
            continue;
        // The first enabled component of a kind takes a slot, and one that has already attached
        // itself is not replaced.
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !_graphic)
            _graphic = g;
        else if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && !_group)
            _group = cg;
        else if (auto* lg = dynamic_cast<LayoutGroup*>(c.get()); lg && !_layoutGroup)
            _layoutGroup = lg;
        else if (auto* m = dynamic_cast<RectMask*>(c.get()); m && !_mask)
            _mask = m;
    }
}

void RectTransform::OnDisable()
{
    ++g_rectsVersion;
    _graphic = nullptr;
    _group = nullptr;
    _layoutGroup = nullptr;
    _mask = nullptr;
    _canvas = nullptr;
}

void RectTransform::Detach(const Component* component)
{
    // Only a slot still holding this very component is cleared, so a later replacement survives
    // the old one's Detach.
    if (_graphic == component)
        _graphic = nullptr;
    if (_group == component)
        _group = nullptr;
    if (_layoutGroup == component)
        _layoutGroup = nullptr;
    if (_mask == component)
        _mask = nullptr;
}

void RectTransform::SetSize(Vector2 size)
{
    // The anchors' span is what the size delta is measured against.
    Vector2 span = _rect.Size() - sizeDelta;
    // With a laid-out width of 380 and a delta of -20 the anchors span 400, so asking for 300
    // stores -100. The rectangle itself is not changed here.
    sizeDelta = size - span;
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& out) const
{
    const Rect& r = _rect;
    const Vector3 local[4] = {
        {r.XMin(), r.YMin(), 0.0f}, {r.XMin(), r.YMax(), 0.0f}, {r.XMax(), r.YMax(), 0.0f}, {r.XMax(), r.YMin(), 0.0f}};
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = GetTransform().TransformPoint(local[i]);
}

Rect RectTransform::ScreenRect() const
{
    Vector2 lo = _corners[0], hi = _corners[0];
    for (const Vector2& c : _corners)
    {
        lo = Vector2::Min(lo, c);
        hi = Vector2::Max(hi, c);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const
{
    float det = _a * _d - _b * _c;
    // A rectangle scaled to nothing has no inverse mapping; `local` is then left untouched.
    if (std::fabs(det) < 1e-12f)
        return false;
    float x = screen.x - _tx, y = screen.y - _ty;
    local = {(_d * x - _b * y) / det, (-_c * x + _a * y) / det};
    return true;
}

Vector2 RectTransform::LocalPointToScreen(Vector2 local) const
{
    return {_a * local.x + _b * local.y + _tx, _c * local.x + _d * local.y + _ty};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, Vector4 padding) const
{
    Vector2 p;
    if (!ScreenPointToLocalPoint(screen, p))
        return false;
    // Testing in rectangle space handles rotation and puts the padding in canvas units. With a
    // left edge at -50 and padding.x of 10, hits start at -40, edge included.
    return p.x >= _rect.XMin() + padding.x && p.y >= _rect.YMin() + padding.y && p.x <= _rect.XMax() - padding.z &&
           p.y <= _rect.YMax() - padding.w;
}

} // namespace Engine
