// The win screen's follow-up offers: the chest row and the weapon shop, and the shop's prices for
// the x3 offer's attention rule.
#include "Game/Meta/WeaponCostConfigs.h"
#include "UI/Elements/ChestOffer.h"
#include "UI/Elements/GunShop.h"
#include "UI/Elements/MoneyPlate.h"
#include "UI/Screens/WinScreen.h"

#include <optional>

void UI::WinScreen::RegisterShippedElements()
{
    RegisterElement<Elements::ChestOffer>(ScreenType::Chests);
    RegisterElement<Elements::WeaponShop>(ScreenType::GunShop);
    Elements::MoneyPlate::SetPriceLookup(
        [](int weaponId) -> std::optional<int> { return Game::Meta::WeaponCostConfigs::Instance().GetCost(weaponId); });
}

namespace
{
[[maybe_unused]] const bool offersRegistered = [] {
    UI::WinScreen::RegisterShippedElements();
    return true;
}();
} // namespace
