/*
 * Builds, empties and updates the paged grid for the screens that use it, keeping no state of its
 * own: pages and dots are found again from the children of the transforms passed in. A rebuild
 * calls Clear, then Add once per item, then RefreshPagination. Add fills the last page and opens
 * another, with its dot, when that one is full. Select works on the element list the caller keeps.
 */
#include "UI/Screens/CustomizeScreenGrid.h"

#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "UI/Elements/ScrollPaginationPoint.h"
#include "UI/Elements/UIPagedScroll.h"

#include <vector>

namespace UI
{

using Elements::CustomizationPage;
using Elements::CustomizeGridElementState;
using Elements::ScrollPaginationPoint;

namespace
{
// Destroy() only marks; the children leave their parent now so that counts (pages, dots) are
// right within the same frame.
void DestroyChildren(Engine::Transform& parent)
{
    // The children are collected first because detaching one shrinks the parent's child list, and
    // an index loop doing both would skip every other child.
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < parent.ChildCount(); ++i)
        children.push_back(&parent.GetChild(i)->GetGameObject());
    for (Engine::GameObject* child : children)
    {
        child->SetActive(false);
        child->GetTransform().SetParent(nullptr, false);
        Engine::Destroy(child);
    }
}
} // namespace

void CustomizeScreenGrid::Clear(Engine::Transform& content, const CustomizeGridLayout& layout)
{
    DestroyChildren(content);
    if (Engine::Transform* dots = layout.pagination.Get())
        DestroyChildren(*dots);
    // The scroll goes back to the first page, since the page it was on has just been removed.
    if (Elements::UIPagedScroll* scroll = layout.pagedScroll.Get())
        scroll->SetPage(0);
}

CustomizeGridElementState CustomizeScreenGrid::StateOf(const Elements::CustomizeGridElement::Adapter& adapter)
{
    // Selection is tested first, so a selected item is shown as Selected whatever IsOpen says.
    if (adapter.IsSelected())
        return CustomizeGridElementState::Selected;
    return adapter.IsOpen() ? CustomizeGridElementState::Open : CustomizeGridElementState::Closed;
}

CustomizeScreenGrid::Element* CustomizeScreenGrid::Add(
    Engine::Transform& content, const CustomizeGridLayout& layout,
    const std::shared_ptr<const Engine::Prefab>& elementPrefab,
    std::shared_ptr<const Elements::CustomizeGridElement::Adapter> adapter, Elements::PageType type,
    const std::string& defaultIcon)
{
    if (!elementPrefab || !adapter)
        return nullptr;
    CustomizationPage* page = nullptr;
    if (layout.pagePrefab)
    {
        // Only the last child can still have room. This relies on Clear detaching old pages at
        // once; a page merely marked for destruction would be picked up here.
        const int count = content.ChildCount();
        if (count > 0)
            page = content.GetChild(count - 1)->GetGameObject().GetComponent<CustomizationPage>();
        // With 6 items per page the seventh element finds 6 on the page and opens a second one, so
        // 13 elements make 3 pages. A setting of 0 or less counts as 1.
        if (!page || static_cast<int>(page->gridElements.size()) >= std::max(layout.itemsPerPage, 1))
        {
            Engine::GameObject& made = Engine::Instantiate(layout.pagePrefab, &content);
            page = made.GetComponent<CustomizationPage>();
            if (!page)
                Engine::Log::Error("{}: the page template has no CustomizationPage", content.GetGameObject().Path());
            else
                page->SetPageType(type);
            // The dot is made in the same branch as the page, which keeps their counts equal.
            if (Engine::Transform* dots = layout.pagination.Get(); dots && layout.paginationPointPrefab)
                Engine::Instantiate(layout.paginationPointPrefab, dots);
        }
    }
    Engine::GameObject& made = Engine::Instantiate(elementPrefab, &content);
    auto* element = made.GetComponent<Element>();
    if (!element)
    {
        Engine::Log::Error("{}: the grid element template has no CustomizeGridElement", content.GetGameObject().Path());
        // The instance is already under the content, so it has to be removed before giving up.
        Engine::Destroy(&made);
        return nullptr;
    }
    if (page)
        page->AddToGrid(*element);
    // The state is worked out before the adapter is moved into the element; afterwards this
    // pointer is null.
    const CustomizeGridElementState state = StateOf(*adapter);
    element->SetDefaultIcon(defaultIcon);
    element->SetSkinInfo(std::move(adapter));
    element->SetState(state);
    return element;
}

void CustomizeScreenGrid::RefreshPagination(const CustomizeGridLayout& layout)
{
    Engine::Transform* dots = layout.pagination.Get();
    if (!dots)
        return;
    // Without a scroll the first page counts as the one on show.
    const Elements::UIPagedScroll* scroll = layout.pagedScroll.Get();
    const int current = scroll ? scroll->CurrentPage() : 0;
    // A single page needs no dots.
    dots->GetGameObject().SetActive(dots->ChildCount() > 1);
    for (int i = 0; i < dots->ChildCount(); ++i)
        if (auto* dot = dots->GetChild(i)->GetGameObject().GetComponent<ScrollPaginationPoint>())
            dot->SetState(i == current);
}

void CustomizeScreenGrid::Select(Element& chosen, std::span<const Engine::Ref<Element>> elements)
{
    const auto* adapter = chosen.SkinInfo();
    if (!adapter)
        return;
    for (const Engine::Ref<Element>& ref : elements)
    {
        Element* other = ref.Get();
        if (!other || other == &chosen || !other->SkinInfo())
            continue;
        // Elements of another kind keep their selection, and those merely open or closed are not
        // touched.
        if (other->SkinInfo()->GetSkinInfoType() == adapter->GetSkinInfoType() &&
            other->State() == CustomizeGridElementState::Selected)
            other->Unselect();
    }
    // The new choice is made last, after the previous one has let go.
    adapter->Select();
}

} // namespace UI
