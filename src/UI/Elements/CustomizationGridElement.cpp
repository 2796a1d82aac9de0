/*
 * Drives one cell of a skin grid: it builds a preview from the skin adapter and switches the cell
 * between its state objects, with the preview visible only when Open or Selected. A click counts
 * only in the Open state; it selects the cell and then raises Selected with the cell itself. Other
 * cells are not touched here, so clearing an earlier selection is left to whoever calls Unselect.
 */
#include "UI/Elements/CustomizationGridElement.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Game/Customization/ISkinInfoCustomizeAdapter.h"
#include "Game/Layers.h"

#include <vector>

namespace UI::Elements
{

SPIRE_COMPONENT(CustomizeGridElement, _closedState, _openState, _selectedState, _highlightedState, _skinParent,
                _selectButton, _animator, _icon)

namespace
{
void SetLayerRecursively(Engine::Transform& t, int layer)
{
    t.GetGameObject().SetLayer(layer);
    for (int i = 0; i < t.ChildCount(); ++i)
        SetLayerRecursively(*t.GetChild(i), layer);
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(shown);
}
} // namespace

// A button assigned in the content wins; otherwise the one on this same object is used, if there
// is one.
void CustomizeGridElement::Awake()
{
    if (!_selectButton)
        _selectButton = GetComponent<Engine::Button>();
}

// _wired keeps the click handler from being added twice. With no button it stays false, so the
// next enable tries again.
void CustomizeGridElement::OnEnable()
{
    if (_wired)
        return;
    if (Engine::Button* button = _selectButton.Get())
    {
        button->onClick.Add(this, &CustomizeGridElement::OnSelectClick);
        _wired = true;
    }
}

void CustomizeGridElement::OnDisable()
{
    if (!_wired)
        return;
    if (Engine::Button* button = _selectButton.Get())
        button->onClick.Remove(this, &CustomizeGridElement::OnSelectClick);
    _wired = false;
}

// A null adapter is stored, but the earlier icon and model stay, as BuildPreview then returns at
// once.
void CustomizeGridElement::SetSkinInfo(std::shared_ptr<const Adapter> skinInfo)
{
    _skinInfo = std::move(skinInfo);
    BuildPreview();
}

void CustomizeGridElement::BuildPreview()
{
    if (!_skinInfo)
        return;
    if (Engine::Image* icon = _icon.Get())
    {
        const std::string sprite = _skinInfo->GetIcon();
        // With neither a skin icon nor a default one the image keeps its current sprite; the tint
        // is applied in all cases.
        if (!sprite.empty())
            icon->sprite = sprite;
        else if (!_defaultIcon.empty())
            icon->sprite = _defaultIcon;
        icon->color = _skinInfo->GetIconTint();
    }
    if (Engine::Transform* parent = _skinParent.Get())
    {
        // Gathered before anything is destroyed, so the walk does not depend on when Destroy
        // changes the child list.
        std::vector<Engine::GameObject*> old;
        for (int i = 0; i < parent->ChildCount(); ++i)
            old.push_back(&parent->GetChild(i)->GetGameObject());
        for (Engine::GameObject* child : old)
            Engine::Destroy(child);
        if (const auto prefab = _skinInfo->Get3DObject())
        {
            Engine::GameObject& model = Engine::Instantiate(prefab, parent);
            _skinInfo->Get3dUiParams().SetParams(model.GetTransform(), true);
            // Reaches the model's children too, but only those present now; one added later keeps
            // its own layer.
            SetLayerRecursively(model.GetTransform(), Game::Layers::Ui);
        }
    }
}

void CustomizeGridElement::ShowPreview(bool shown)
{
    if (Engine::Image* icon = _icon.Get())
        icon->GetGameObject().SetActive(shown);
    if (Engine::Transform* parent = _skinParent.Get())
        parent->GetGameObject().SetActive(shown);
}

void CustomizeGridElement::SetState(CustomizeGridElementState state)
{
    _state = state;
    ShowPreview(state == CustomizeGridElementState::Open || state == CustomizeGridElementState::Selected);
    SetShown(_selectedState, state == CustomizeGridElementState::Selected);
    SetShown(_openState, state == CustomizeGridElementState::Open);
    SetShown(_closedState, state == CustomizeGridElementState::Closed);
    SetShown(_highlightedState, state == CustomizeGridElementState::Highlighted);
}

// Closed and highlighted cells are left as they are, so this can be called on every cell of a
// grid.
void CustomizeGridElement::Unselect()
{
    if (_state == CustomizeGridElementState::Selected)
        SetState(CustomizeGridElementState::Open);
}

void CustomizeGridElement::GoIn()
{
    if (Engine::Animator* animator = _animator.Get())
        animator->SetTrigger(kInTrigger);
}

void CustomizeGridElement::OnSelectClick()
{
    if (_state != CustomizeGridElementState::Open)
        return;
    // The state changes before the event, so handlers already see the cell as selected. A handler
    // that calls Unselect on every cell would therefore reset this one too.
    SetState(CustomizeGridElementState::Selected);
    Selected.Invoke(this);
}

} // namespace UI::Elements
