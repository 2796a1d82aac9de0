#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Object.h"
#include "UI/PopupScreen.h"
#include "UI/Screens/CustomizeScreenGrid.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{
class Animator;
class Button;
class Prefab;
class Transform;
} // namespace Engine

namespace Game::Configs
{
class WeaponSkinInfo;
}

namespace UI
{

/// The weapon screen: every weapon in a paged grid, weakest first; owned ones can be taken into
/// the player's hands, the others are shown closed. The camera swings to the showcase and the
/// player holds the gun up while it is open.
class CustomizeScreen final : public PopupScreen
{
    SPIRE_COMPONENT_BODY(CustomizeScreen)

  public:
    static constexpr std::string_view kShopIn = "ShopIn";
    static constexpr std::string_view kShopOut = "ShopOut";
    static constexpr std::string_view kShowPistol = "Show1";
    static constexpr std::string_view kShowOther = "Show2";
    static constexpr std::string_view kStay = "Stay";
    static constexpr std::string_view CloseButtonPath = "Window/CloseButton";
    static constexpr std::array<std::string_view, 1> RequiredChildren{CloseButtonPath};

    /// The weapons in grid order: gun level ascending, then pistols, automatics, shotguns; ties
    /// keep catalogue order.
    static std::vector<const Game::Configs::WeaponSkinInfo*> SortedForGrid(
        std::span<const Game::Configs::WeaponSkinInfo> weapons);

    void Show() override;
    void Close() override;
    UIScreens GetScreenType() const override { return UIScreens::GunsScreen; }

    std::span<const Engine::Ref<Elements::CustomizeGridElement>> GridElements() const { return _gridElements; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnCloseClick();
    void OnElementSelected(Elements::CustomizeGridElement* element);
    void OnPageChanged();
    static void PoseForCurrentWeapon();

    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<Engine::Transform> _content;
    std::shared_ptr<const Engine::Prefab> _gridElementPrefab;
    Engine::Ref<Engine::Animator> _centerAnimator;
    CustomizeGridLayout _layout;
    std::vector<Engine::Ref<Elements::CustomizeGridElement>> _gridElements;
    bool _wired = false;
};

} // namespace UI
