#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Game/Configs/SkinType.h"
#include "UI/PopupScreen.h"
#include "UI/Screens/CustomizeScreenGrid.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Animator;
class Button;
class GameObject;
class Prefab;
class Transform;
} // namespace Engine

namespace UI
{

/// The outfit screen: one tab per part type (head, body, legs), each a paged grid of that type's
/// parts in catalogue order; owned parts can be worn, the others are shown closed. The camera
/// swings to the character while it is open.
class CharactersScreen final : public PopupScreen
{
    SPIRE_COMPONENT_BODY(CharactersScreen)

  public:
    static constexpr std::string_view kCharacterIn = "CharacterIn";
    static constexpr std::string_view kCharacterOut = "CharacterOut";
    static constexpr std::string_view CloseButtonPath = "Window/CloseButton";
    static constexpr std::array<std::string_view, 1> RequiredChildren{CloseButtonPath};

    void Show() override;
    void Close() override;
    UIScreens GetScreenType() const override { return UIScreens::CharactersScreen; }

    /// Shows tab `tabIndex` (its top object; the other tabs' buttons) and rebuilds the grid with
    /// the parts of its type. An index without a tab does nothing.
    void OnTabClick(int tabIndex);
    Game::Configs::SkinType CurrentSkinType() const { return _currentSkinType; }
    std::span<const Engine::Ref<Elements::CustomizeGridElement>> GridElements() const { return _gridElements; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnCloseClick();
    void OnElementSelected(Elements::CustomizeGridElement* element);
    void OnPageChanged();

    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<Engine::Transform> _content;
    std::shared_ptr<const Engine::Prefab> _gridElementPrefab;
    Engine::Ref<Engine::Animator> _centerAnimator;
    std::vector<Engine::Ref<Engine::Button>> _tabButtons;
    std::vector<Engine::Ref<Engine::GameObject>> _tabTopObjects;
    std::vector<Game::Configs::SkinType> _tabTypes;
    /// The picture of a part of each tab's type (parts have no icons of their own).
    std::vector<std::string> _tabIcons;
    CustomizeGridLayout _layout;
    std::vector<Engine::Ref<Elements::CustomizeGridElement>> _gridElements;
    Game::Configs::SkinType _currentSkinType = Game::Configs::SkinType::Head;
    std::vector<Engine::EventToken> _tabTokens;
    bool _wired = false;
};

} // namespace UI
