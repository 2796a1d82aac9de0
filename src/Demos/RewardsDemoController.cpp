/*
 * Shows the reward elements one preset at a time, outside the win screen. Start fills in what they
 * read from global state, namely the weapon and character configs and some coins, and must do so
 * before the first preset is built. ShowPreset replaces the current element with a new one and may
 * schedule a chest opening through _openAt. Update carries out that opening and moves to the next
 * preset on the N key.
 */
#include "Demos/RewardsDemoController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "GlobalSettings.h"
#include "UI/Elements/ChestOffer.h"
#include "UI/Elements/GunShop.h"
#include "Var.h"

#include <array>

namespace Demos
{

SPIRE_COMPONENT(RewardsDemoController, _preset, _parent, _chestOfferPrefab, _shopPrefab)

namespace
{
constexpr std::array<const char*, 4> kPresets = {"Chests", "ChestsOpened", "Shop", "ShopTwo"};
}

void RewardsDemoController::Start()
{
    // Loaded only when the list is empty, so configs that are already in place are kept.
    if (GlobalSettings::GetWeaponInfos().empty())
        GlobalSettings::SetWeaponConfig(
            Engine::Resources::Load<Game::Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig"));
    if (GlobalSettings::GetCharacterInfos().empty())
        GlobalSettings::SetCharactersConfig(Engine::Resources::Load<Game::Configs::CharacterCustomizationConfig>(
            "Configs/CharacterCustomizationConfig"));
    // Raises a small balance to 1000 and leaves a larger one alone.
    if (Var::Coins() < 1000)
        Var::SetCoins(1000);
    ShowPreset(_preset);
}

void RewardsDemoController::ShowPreset(const std::string& preset)
{
    _preset = preset;
    if (Engine::GameObject* old = _current.Get())
        Engine::Destroy(old);
    _current = nullptr;
    // Drops an opening still waiting from the last preset, which would otherwise click a chest in
    // the new one.
    _openAt = -1.0f;
    Engine::Transform* parent = _parent ? _parent.Get() : &GetGameObject().GetTransform();
    const bool shop = preset == "Shop" || preset == "ShopTwo";
    const auto& prefab = shop ? _shopPrefab : _chestOfferPrefab;
    if (!prefab)
        return;
    if (shop)
    {
        // The shop offers two weapons once the player owns two.
        const auto weapons = GlobalSettings::GetWeaponInfos();
        const size_t wanted = preset == "ShopTwo" ? 2 : 1;
        // Gives weapons in config order until enough are owned. The count is read again on each
        // pass, and no saved list counts as 0. With nothing owned, "ShopTwo" gives the first two
        // and stops; a player who has enough gets nothing.
        for (size_t i = 0; i < weapons.size() && Var::GetOwnedWeapons().value_or(std::vector<int>{}).size() < wanted;
             ++i)
            Var::SetOwnedWeapon(weapons[i].Id());
    }
    Engine::GameObject& go = Engine::Instantiate(prefab, parent);
    _current = &go;
    if (auto* shopElement = go.GetComponent<UI::Elements::WeaponShop>())
        shopElement->Init();
    if (auto* chests = go.GetComponent<UI::Elements::ChestOffer>())
    {
        chests->Init();
        // Opens 1.2 s later in real time, so the closed chests are seen first and the time scale
        // has no say.
        if (preset == "ChestsOpened")
            _openAt = Engine::Time::RealTime() + 1.2f;
    }
}

void RewardsDemoController::Update()
{
    if (_openAt >= 0.0f && Engine::Time::RealTime() >= _openAt)
    {
        // Cleared before the click, so the opening happens once even if the element or its button
        // is gone. A negative value means nothing is waiting.
        _openAt = -1.0f;
        if (Engine::GameObject* go = _current.Get())
            if (auto* chests = go->GetComponent<UI::Elements::ChestOffer>())
                if (Engine::Button* free = chests->FreeButton(1))
                    free->onClick.Invoke();
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::N))
    {
        // A preset name that isn't in the table leaves this at 0, so the cycle starts at "Chests".
        // The last entry wraps round as well: (3 + 1) % 4 = 0.
        size_t next = 0;
        for (size_t i = 0; i < kPresets.size(); ++i)
            if (_preset == kPresets[i])
                next = (i + 1) % kPresets.size();
        ShowPreset(kPresets[next]);
    }
}

} // namespace Demos
