/*
 * Fills a paged grid with the sorted weapon catalogue each time the screen is shown, and keeps the
 * player's pose in step with the current weapon. Show triggers the camera, poses the player and
 * builds the elements through CustomizeScreenGrid; a click on an element comes back through
 * OnElementSelected, which moves the selection and poses again. Close sends the camera and the
 * pose back before the popup itself closes. _gridElements holds the elements on show, and _wired
 * pairs the listeners added in OnEnable with their removal in OnDisable.
 */
#include "UI/Screens/CustomizeScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Player.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "UI/Elements/UIPagedScroll.h"
#include "UI/ScreenManager.h"

#include <algorithm>

namespace UI
{

using Game::Configs::WeaponSkinInfo;
using Game::Configs::CustomizeScreenAdapters::WeaponSkinInfoCustomizeAdapter;

SPIRE_COMPONENT_EXTENDS(CustomizeScreen, PopupScreen, _closeButton, _content, _gridElementPrefab, _centerAnimator,
                        _layout)

namespace
{
// Registered during static initialization. The screen is keyed as GunsScreen while its template is
// named CustomizeScreen, so the two names must not be assumed equal.
[[maybe_unused]] const bool g_customizeScreenRule = [] {
    ScreenManager::RegisterTemplateRule(
        {UIScreens::GunsScreen,
         "CustomizeScreen",
         {CustomizeScreen::RequiredChildren.begin(), CustomizeScreen::RequiredChildren.end()}});
    return true;
}();

// Only the order of these ranks matters, not their size. A type outside the switch gets 0 and
// sorts ahead of the pistols.
int GunTypeOrder(Game::Configs::GunType type)
{
    switch (type)
    {
        case Game::Configs::GunType::Pistol:
            return 100;
        case Game::Configs::GunType::Automate:
            return 200;
        case Game::Configs::GunType::Shotgun:
            return 300;
    }
    return 0;
}
} // namespace

std::vector<const WeaponSkinInfo*> CustomizeScreen::SortedForGrid(std::span<const WeaponSkinInfo> weapons)
{
    // The result points into the caller's span, so that storage must outlive it and must not be
    // reallocated meanwhile.
    std::vector<const WeaponSkinInfo*> sorted;
    sorted.reserve(weapons.size());
    for (const WeaponSkinInfo& weapon : weapons)
        sorted.push_back(&weapon);
    // Level decides first and type only breaks level ties. Shotgun level 1, pistol level 2, pistol
    // level 1 come out as pistol 1, shotgun 1, pistol 2. The stable sort is what keeps weapons
    // equal in both in their incoming order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const WeaponSkinInfo* a, const WeaponSkinInfo* b) {
        if (a->GunLevel() != b->GunLevel())
            return a->GunLevel() < b->GunLevel();
        return GunTypeOrder(a->GunType()) < GunTypeOrder(b->GunType());
    });
    return sorted;
}

void CustomizeScreen::Awake()
{
    if (!_closeButton)
        _closeButton = FindPart<Engine::Button>(CloseButtonPath);
}

void CustomizeScreen::OnEnable()
{
    // A repeated enable would otherwise add the listeners twice and run each handler twice per
    // event.
    if (_wired)
        return;
    _wired = true;
    if (Engine::Button* button = _closeButton.Get())
        button->onClick.Add(this, &CustomizeScreen::OnCloseClick);
    if (Elements::UIPagedScroll* scroll = _layout.pagedScroll.Get())
        scroll->OnDragStopped.Add(this, &CustomizeScreen::OnPageChanged);
}

void CustomizeScreen::OnDisable()
{
    if (!_wired)
        return;
    _wired = false;
    if (Engine::Button* button = _closeButton.Get())
        button->onClick.Remove(this, &CustomizeScreen::OnCloseClick);
    if (Elements::UIPagedScroll* scroll = _layout.pagedScroll.Get())
        scroll->OnDragStopped.Remove(this, &CustomizeScreen::OnPageChanged);
}

void CustomizeScreen::PoseForCurrentWeapon()
{
    // Without a player or a current weapon the pose is left as it is.
    Game::Player* player = SceneLinks::Player.Get();
    const WeaponSkinInfo* weapon = GlobalSettings::GetCurrentWeaponSkinInfo();
    if (player && weapon)
        player->ChangePose(weapon->GunType() == Game::Configs::GunType::Pistol ? kShowPistol : kShowOther);
}

void CustomizeScreen::Show()
{
    PopupScreen::Show();
    if (Engine::Animator* camera = SceneLinks::MainCameraAnimator.Get())
        camera->SetTrigger(kShopIn);
    PoseForCurrentWeapon();

    // Showing rebuilds from nothing, so references from an earlier showing go before Clear
    // destroys their objects.
    _gridElements.clear();
    if (Engine::Transform* content = _content.Get())
    {
        CustomizeScreenGrid::Clear(*content, _layout);
        for (const WeaponSkinInfo* weapon : SortedForGrid(GlobalSettings::GetWeaponInfos()))
        {
            auto adapter = std::make_shared<const WeaponSkinInfoCustomizeAdapter>(*weapon);
            if (auto* element = CustomizeScreenGrid::Add(*content, _layout, _gridElementPrefab, std::move(adapter),
                                                         Elements::PageType::Weapons))
            {
                element->Selected.Add(this, &CustomizeScreen::OnElementSelected);
                _gridElements.emplace_back(element);
            }
        }
        CustomizeScreenGrid::RefreshPagination(_layout);
    }
    else
        Engine::Log::Error("{}: the weapon screen has no _content", GetGameObject().Path());

    if (Engine::Animator* center = _centerAnimator.Get())
        RegisterScreenAnimator(center);
}

void CustomizeScreen::Close()
{
    // Guards the camera trigger and the pose change below against running twice for one closing.
    if (IsClosing() || IsClosed())
        return;
    if (Engine::Animator* camera = SceneLinks::MainCameraAnimator.Get())
        camera->SetTrigger(kShopOut);
    if (Game::Player* player = SceneLinks::Player.Get())
        player->ChangePose(kStay);
    PopupScreen::Close();
}

void CustomizeScreen::OnCloseClick()
{
    Close();
}

void CustomizeScreen::OnElementSelected(Elements::CustomizeGridElement* element)
{
    if (!element)
        return;
    // The pose is read from the current weapon in GlobalSettings, so the selection has to be made
    // first.
    CustomizeScreenGrid::Select(*element, _gridElements);
    PoseForCurrentWeapon();
}

void CustomizeScreen::OnPageChanged()
{
    CustomizeScreenGrid::RefreshPagination(_layout);
}

} // namespace UI
