#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <vector>

namespace Engine
{
class Transform;
}

namespace UI::Elements
{

class CustomizeGridElement;

enum class PageType
{
    Weapons = 0,
    Characters = 1,
    Helicopter = 2,
};

/// One page of a paged customization grid: the grid its elements sit in.
class CustomizationPage final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(CustomizationPage)

  public:
    Engine::Ref<Engine::Transform> grid;
    std::vector<Engine::Ref<CustomizeGridElement>> gridElements;

    PageType GetPageType() const { return _pageType; }
    void SetPageType(PageType type) { _pageType = type; }
    /// Moves the element under `grid` (its local placement kept) and keeps it in the list.
    void AddToGrid(CustomizeGridElement& element);

    bool WantsUpdates() const override { return false; }

  private:
    PageType _pageType = PageType::Weapons;
};

} // namespace UI::Elements
