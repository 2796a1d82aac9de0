#pragma once

#include "Engine/Content/Record.h"
#include "Engine/Core/Object.h"
#include "Game/Customization/SkinInfoCustomizeAdapters.h"
#include "UI/Elements/CustomizationGridElement.h"
#include "UI/Elements/CustomizationPage.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Prefab;
class Transform;
} // namespace Engine

namespace UI::Elements
{
class UIPagedScroll;
}

namespace UI
{

/// The authored parts of a paged customization grid shared by both customization screens.
struct CustomizeGridLayout
{
    /// One page template holding a CustomizationPage; without one the elements go straight under
    /// the screen's content.
    std::shared_ptr<const Engine::Prefab> pagePrefab;
    Engine::Ref<Elements::UIPagedScroll> pagedScroll;
    /// The row of page dots, and the template of one dot (a ScrollPaginationPoint).
    Engine::Ref<Engine::Transform> pagination;
    std::shared_ptr<const Engine::Prefab> paginationPointPrefab;
    int itemsPerPage = 6;
};
SPIRE_RECORD(CustomizeGridLayout, pagePrefab, pagedScroll, pagination, paginationPointPrefab, itemsPerPage)

/// Builds a customization grid: one element per adapter, a page every `itemsPerPage` elements and
/// one dot per page, lit for the page on show.
class CustomizeScreenGrid
{
  public:
    using Element = Elements::CustomizeGridElement;

    /// Destroys every page and dot (and elements placed straight under `content`).
    static void Clear(Engine::Transform& content, const CustomizeGridLayout& layout);
    /// Adds one element from `elementPrefab` for the adapter, in the state the player's ownership
    /// and selection give it, on the last page (a new one when that is full).
    static Element* Add(Engine::Transform& content, const CustomizeGridLayout& layout,
                        const std::shared_ptr<const Engine::Prefab>& elementPrefab,
                        std::shared_ptr<const Elements::CustomizeGridElement::Adapter> adapter, Elements::PageType type,
                        const std::string& defaultIcon = {});
    /// Lights the dot of the page the scroll is on, after the dots were rebuilt for its pages.
    static void RefreshPagination(const CustomizeGridLayout& layout);
    /// The state an item is shown in: selected, else open when owned, else closed.
    static Elements::CustomizeGridElementState StateOf(const Elements::CustomizeGridElement::Adapter& adapter);
    /// Turns every other selected element of the same kind back to open, then selects the item.
    static void Select(Element& chosen, std::span<const Engine::Ref<Element>> elements);
};

} // namespace UI
