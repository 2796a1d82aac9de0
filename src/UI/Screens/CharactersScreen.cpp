/*
 * Runs a tabbed, paged grid of character parts. Opening the screen and clicking a tab both go
 * through OnTabClick, which switches the tab visuals, empties the grid and refills it with the
 * parts of that tab's type through CustomizeScreenGrid. _gridElements mirrors the elements on show
 * and is the set a new selection is resolved against. Listeners on the close button, the scroll
 * and the tabs are held between OnEnable and OnDisable, with _wired keeping the two balanced.
 */
#include "UI/Screens/CharactersScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "UI/Elements/UIPagedScroll.h"
#include "UI/ScreenManager.h"

namespace UI
{

using Game::Configs::CharacterSkinInfo;
using Game::Configs::CustomizeScreenAdapters::CharacterSkinInfoCustomizeAdapter;

SPIRE_COMPONENT_EXTENDS(CharactersScreen, PopupScreen, _closeButton, _content, _gridElementPrefab, _centerAnimator,
                        _tabButtons, _tabTopObjects, _tabTypes, _tabIcons, _layout)

namespace
{
// The lambda runs during static initialization, so the template rule is registered as a side
// effect; the bool exists only to give it something to initialize.
[[maybe_unused]] const bool g_charactersScreenRule = [] {
    ScreenManager::RegisterTemplateRule(
        {UIScreens::CharactersScreen,
         "CharactersScreen",
         {CharactersScreen::RequiredChildren.begin(), CharactersScreen::RequiredChildren.end()}});
    return true;
}();
} // namespace

void CharactersScreen::Awake()
{
    // A button already assigned wins; the path lookup only fills an empty reference.
    if (!_closeButton)
        _closeButton = FindPart<Engine::Button>(CloseButtonPath);
}

void CharactersScreen::OnEnable()
{
    if (_wired)
        return;
    _wired = true;
    if (Engine::Button* button = _closeButton.Get())
        button->onClick.Add(this, &CharactersScreen::OnCloseClick);
    if (Elements::UIPagedScroll* scroll = _layout.pagedScroll.Get())
        scroll->OnDragStopped.Add(this, &CharactersScreen::OnPageChanged);
    // Tokens stay index-aligned with _tabButtons, so a missing button still takes an empty slot.
    // For buttons A, none, C the tokens are A, empty, C; without the filler C's token would sit at
    // index 1 and OnDisable could not match it to its button.
    _tabTokens.clear();
    for (size_t i = 0; i < _tabButtons.size(); ++i)
        if (Engine::Button* tab = _tabButtons[i].Get())
            _tabTokens.push_back(tab->onClick.AddListener([this, i] { OnTabClick(static_cast<int>(i)); }, this));
        else
            _tabTokens.push_back({});
}

void CharactersScreen::OnDisable()
{
    if (!_wired)
        return;
    _wired = false;
    if (Engine::Button* button = _closeButton.Get())
        button->onClick.Remove(this, &CharactersScreen::OnCloseClick);
    if (Elements::UIPagedScroll* scroll = _layout.pagedScroll.Get())
        scroll->OnDragStopped.Remove(this, &CharactersScreen::OnPageChanged);
    for (size_t i = 0; i < _tabButtons.size() && i < _tabTokens.size(); ++i)
        if (Engine::Button* tab = _tabButtons[i].Get())
            tab->onClick.Remove(_tabTokens[i]);
    _tabTokens.clear();
}

void CharactersScreen::Show()
{
    PopupScreen::Show();
    if (Engine::Animator* camera = SceneLinks::MainCameraAnimator.Get())
        camera->SetTrigger(kCharacterIn);
    OnTabClick(0);
    if (Engine::Animator* center = _centerAnimator.Get())
        RegisterScreenAnimator(center);
}

void CharactersScreen::Close()
{
    // A second close request must not fire the camera's way-out trigger again.
    if (IsClosing() || IsClosed())
        return;
    if (Engine::Animator* camera = SceneLinks::MainCameraAnimator.Get())
        camera->SetTrigger(kCharacterOut);
    PopupScreen::Close();
}

void CharactersScreen::OnTabClick(int tabIndex)
{
    // _tabTypes decides which tabs exist, not the number of buttons. The negative test comes first
    // because the cast would turn -1 into a huge index.
    if (tabIndex < 0 || static_cast<size_t>(tabIndex) >= _tabTypes.size())
    {
        Engine::Log::Error("{}: the outfit screen has no tab {}", GetGameObject().Path(), tabIndex);
        return;
    }
    const auto index = static_cast<size_t>(tabIndex);
    // The chosen tab swaps its button for its top object. With three tabs and index 1, buttons 0
    // and 2 and top object 1 are active.
    for (size_t j = 0; j < _tabButtons.size(); ++j)
        if (Engine::Button* tab = _tabButtons[j].Get())
            tab->GetGameObject().SetActive(j != index);
    for (size_t j = 0; j < _tabTopObjects.size(); ++j)
        if (Engine::GameObject* top = _tabTopObjects[j].Get())
            top->SetActive(j == index);
    _currentSkinType = _tabTypes[index];

    // The references are dropped before their objects are destroyed, and also when the missing
    // content ends the rebuild early.
    _gridElements.clear();
    Engine::Transform* content = _content.Get();
    if (!content)
    {
        Engine::Log::Error("{}: the outfit screen has no _content", GetGameObject().Path());
        return;
    }
    CustomizeScreenGrid::Clear(*content, _layout);
    // The icon list may be shorter than the tab list; such a tab passes an empty name.
    const std::string icon = index < _tabIcons.size() ? _tabIcons[index] : std::string();
    for (const CharacterSkinInfo& part : GlobalSettings::GetCharacterInfos())
    {
        if (part.Type() != _currentSkinType)
            continue;
        auto adapter = std::make_shared<const CharacterSkinInfoCustomizeAdapter>(part);
        if (auto* element = CustomizeScreenGrid::Add(*content, _layout, _gridElementPrefab, std::move(adapter),
                                                     Elements::PageType::Characters, icon))
        {
            element->Selected.Add(this, &CharactersScreen::OnElementSelected);
            _gridElements.emplace_back(element);
        }
    }
    // Dots are created along with the pages, so they are lit once, after the last part is in.
    CustomizeScreenGrid::RefreshPagination(_layout);
}

void CharactersScreen::OnCloseClick()
{
    Close();
}

void CharactersScreen::OnElementSelected(Elements::CustomizeGridElement* element)
{
    if (element)
        CustomizeScreenGrid::Select(*element, _gridElements);
}

void CharactersScreen::OnPageChanged()
{
    CustomizeScreenGrid::RefreshPagination(_layout);
}

} // namespace UI
