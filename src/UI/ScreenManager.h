#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "UI/UIScreens.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Prefab;
class Transform;
struct ContentError;
} // namespace Engine

namespace UI
{

class BaseScreen;
struct UIPrefabMapping;

/// What a screen's template must hold for its screen code: the screen component on the root and
/// the children the code finds by path. Each screen registers its rule once (RegisterTemplateRule);
/// content validation and ScreenManager::Show check templates against it.
struct ScreenTemplateRule
{
    UIScreens type = UIScreens::LevelBar;
    /// The component type name on the template's root ("PauseScreen").
    std::string component;
    /// Child paths below the root ("Window/ResumeButton").
    std::vector<std::string> requiredChildren;
};

/// Creates screens by identifier and keeps at most one live screen of each; forgets a screen once
/// it reports that it closed. Pop-ups push the shown screens onto a stack of layers and pop it when
/// they close. One per scene; the template mapping is shared by every scene.
class ScreenManager final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ScreenManager)

  public:
    /// The current scene's manager, or null.
    static ScreenManager* Instance() { return _instance.Get(); }
    /// Shared by every scene's manager; kept across scene reloads. Set before a manager is created.
    static void SetMapping(std::shared_ptr<const UIPrefabMapping> mapping);
    /// Null until boot handed one over.
    static const std::shared_ptr<const UIPrefabMapping>& Mapping();

    static void RegisterTemplateRule(ScreenTemplateRule rule);
    static void RemoveTemplateRule(UIScreens type);
    static const ScreenTemplateRule* FindTemplateRule(UIScreens type);
    /// Every problem of `prefab` as the template of `type`: the screen component missing from the
    /// root, a required child missing. Each error names the template's file and the field.
    static std::vector<Engine::ContentError> CheckTemplate(UIScreens type, const Engine::Prefab& prefab);
    /// Every problem of a mapping asset: an entry without a template, a template that does not fit
    /// its screen, a screen with a rule but no entry. `file` names the mapping asset.
    static std::vector<Engine::ContentError> CheckMapping(const UIPrefabMapping& mapping, const std::string& file);

    /// The live screen of that identifier unchanged (its Show is not called again), or a new one
    /// from the template, shown and reported to analytics. Null when the identifier has no usable
    /// template: the problem is logged once per identifier and nothing is shown.
    BaseScreen* Show(UIScreens screenType, bool showInNotHide = false);
    BaseScreen* TryGetScreen(UIScreens screenType) const;
    bool IsScreenShown(UIScreens screenType) const;
    /// Closes the live screen of that identifier, if any.
    void Hide(UIScreens screenType);
    Engine::Transform* GetScreensParent() const;

    /// Deactivates every live screen and pushes their identifiers as one layer.
    void PushAllScreensToStack();
    /// Activates the screens of the top layer that are still live; nothing on an empty stack.
    void PopScreensStack();
    int StackDepth() const { return static_cast<int>(_screensStack.size()); }

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    void OnScreenClosed(BaseScreen* screen);
    void ReportOnce(UIScreens type, const std::string& problem);

    static inline Engine::Ref<ScreenManager> _instance;
    static inline std::shared_ptr<const UIPrefabMapping> _prefabMapping;

    Engine::Ref<Engine::Transform> _screensParent;
    Engine::Ref<Engine::Transform> _notHideScreensParent;
    std::map<UIScreens, std::shared_ptr<const Engine::Prefab>> _screenPrefabs;
    std::map<UIScreens, Engine::Ref<BaseScreen>> _shownScreens;
    std::vector<std::vector<UIScreens>> _screensStack;
    // Problems are logged once per identifier until another mapping is set.
    static inline std::array<bool, static_cast<size_t>(UIScreens::CharactersScreen) + 1> _reported{};
};

} // namespace UI
