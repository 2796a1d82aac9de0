/*
 * Places customization cells under a page's grid; AddToGrid uses the page's own transform when no
 * grid is set, so an element still gets a parent.
 */
#include "UI/Elements/CustomizationPage.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "UI/Elements/CustomizationGridElement.h"

namespace UI::Elements
{

SPIRE_COMPONENT(CustomizationPage, grid, _pageType)

void CustomizationPage::AddToGrid(CustomizeGridElement& element)
{
    Engine::Transform* parent = grid ? grid.Get() : &GetTransform();
    element.GetTransform().SetParent(parent, false);
    gridElements.emplace_back(&element);
}

} // namespace UI::Elements
