#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine
{
class Animator;
class Button;
class GameObject;
class Image;
class Transform;
} // namespace Engine

namespace Game::Configs::CustomizeScreenAdapters
{
class ISkinInfoCustomizeAdapter;
}

namespace UI::Elements
{

enum class CustomizeGridElementState
{
    Closed = 0,
    Open = 1,
    Selected = 2,
    Highlighted = 3,
};

/// One cell of a customization grid: the item's picture (its icon, and its model when the cell
/// has a slot for one), and which of closed, open, selected or highlighted it is. A tap selects
/// an open item only.
class CustomizeGridElement final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(CustomizeGridElement)

  public:
    using Adapter = Game::Configs::CustomizeScreenAdapters::ISkinInfoCustomizeAdapter;
    static constexpr std::string_view kInTrigger = "on_in";

    /// Raised after a tap turned the element from open to selected.
    Engine::Event<CustomizeGridElement*> Selected;

    CustomizeGridElementState State() const { return _state; }
    /// Shows the state (the preview, and one of the four state objects).
    void SetState(CustomizeGridElementState state);
    /// Selected goes back to open; any other state stays.
    void Unselect();
    void GoIn();

    const Adapter* SkinInfo() const { return _skinInfo.get(); }
    /// Takes the item and rebuilds the preview.
    void SetSkinInfo(std::shared_ptr<const Adapter> skinInfo);
    /// The picture shown for items without an icon of their own (set before SetSkinInfo).
    void SetDefaultIcon(std::string sprite) { _defaultIcon = std::move(sprite); }

    /// What a tap on the select button does.
    void OnSelectClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }

  private:
    void BuildPreview();
    void ShowPreview(bool shown);

    Engine::Ref<Engine::GameObject> _closedState;
    Engine::Ref<Engine::GameObject> _openState;
    Engine::Ref<Engine::GameObject> _selectedState;
    Engine::Ref<Engine::GameObject> _highlightedState;
    Engine::Ref<Engine::Transform> _skinParent;
    Engine::Ref<Engine::Button> _selectButton;
    Engine::Ref<Engine::Animator> _animator;
    /// The item's picture; items without an icon of their own keep the authored sprite, tinted.
    Engine::Ref<Engine::Image> _icon;
    CustomizeGridElementState _state = CustomizeGridElementState::Closed;
    std::shared_ptr<const Adapter> _skinInfo;
    std::string _defaultIcon;
    bool _wired = false;
};

} // namespace UI::Elements
