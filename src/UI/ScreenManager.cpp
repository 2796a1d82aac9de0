/*
 * Turns a screen identifier into a live screen: the template comes from the shared mapping, is
 * checked against the rule registered for it, instantiated, shown, and recorded until its onClose
 * fires. Rules, mapping and the logged-problem flags are static and outlive a scene, while the
 * template table, the shown screens and the stack of hidden layers belong to one manager. Awake
 * has to run before Show, since it fills the template table. The same template check also serves
 * validation of a whole mapping, where problems are collected instead of logged.
 */
#include "UI/ScreenManager.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/TreeData.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "UI/BaseScreen.h"
#include "UI/UIPrefabMapping.h"

#include <fmt/format.h>

namespace UI
{

SPIRE_COMPONENT(ScreenManager, _screensParent, _notHideScreensParent)

namespace
{

// A function-local static, because screens register their rules from initialisers in their own
// source files: the vector is built on first use, whatever order those files are initialised in.
std::vector<ScreenTemplateRule>& Rules()
{
    static std::vector<ScreenTemplateRule> rules;
    return rules;
}

// Messages use the name the content codec writes for the value; if the codec gives no string, the
// number stands in.
std::string NameOf(UIScreens type)
{
    Engine::Json json;
    Engine::FieldCodec<UIScreens>::Write(json, type);
    return json.is_string() ? json.get<std::string>() : std::to_string(static_cast<int>(type));
}

size_t IndexOf(UIScreens type)
{
    return static_cast<size_t>(type);
}

// Compares the exact type name, so a component derived from the required one does not count.
bool RootHasComponent(const Engine::Content::TreeData& tree, int root, const std::string& component)
{
    for (const Engine::Content::ComponentData& data : tree.nodes[static_cast<size_t>(root)].components)
        if (data.type && data.type->Name() == component)
            return true;
    return false;
}

} // namespace

// A manager that is already awake keeps the table it copied in Awake; the new mapping reaches only
// managers that wake later.
void ScreenManager::SetMapping(std::shared_ptr<const UIPrefabMapping> mapping)
{
    _prefabMapping = std::move(mapping);
    _reported = {};
}

const std::shared_ptr<const UIPrefabMapping>& ScreenManager::Mapping()
{
    return _prefabMapping;
}

// Keeps at most one rule per identifier: a second registration replaces the first in place.
void ScreenManager::RegisterTemplateRule(ScreenTemplateRule rule)
{
    for (ScreenTemplateRule& existing : Rules())
        if (existing.type == rule.type)
        {
            existing = std::move(rule);
            return;
        }
    Rules().push_back(std::move(rule));
}

void ScreenManager::RemoveTemplateRule(UIScreens type)
{
    std::erase_if(Rules(), [type](const ScreenTemplateRule& rule) { return rule.type == type; });
}

// The pointer goes into the rules vector, so registering or removing a rule can invalidate it; use
// it at once and do not store it.
const ScreenTemplateRule* ScreenManager::FindTemplateRule(UIScreens type)
{
    for (const ScreenTemplateRule& rule : Rules())
        if (rule.type == type)
            return &rule;
    return nullptr;
}

std::vector<Engine::ContentError> ScreenManager::CheckTemplate(UIScreens type, const Engine::Prefab& prefab)
{
    std::vector<Engine::ContentError> errors;
    const ScreenTemplateRule* rule = FindTemplateRule(type);
    const Engine::Content::TreeData& tree = prefab.Data();
    const std::string file = prefab.AssetPath() + ".json";
    if (tree.roots.empty())
    {
        errors.emplace_back(file, "", "the template has no root object");
        return errors;
    }
    // Only the first root counts; the component and the child paths are both looked up from it.
    const int root = tree.roots.front();
    if (!rule)
    {
        // No screen code claims this identifier yet: any screen component will do.
        return errors;
    }
    if (!RootHasComponent(tree, root, rule->component))
        errors.emplace_back(
            file, "components",
            fmt::format("the root object has no {} component, which screen {} needs", rule->component, NameOf(type)));
    for (const std::string& child : rule->requiredChildren)
        if (Engine::Content::FindNode(tree, root, child) < 0)
            errors.emplace_back(file, fmt::format("children({})", child),
                                fmt::format("no child object \"{}\", which {} needs", child, rule->component));
    return errors;
}

std::vector<Engine::ContentError> ScreenManager::CheckMapping(const UIPrefabMapping& mapping, const std::string& file)
{
    std::vector<Engine::ContentError> errors;
    // One flag per identifier, indexed by IndexOf, so CharactersScreen has to stay the highest
    // value of the enum.
    std::array<bool, static_cast<size_t>(UIScreens::CharactersScreen) + 1> mapped{};
    for (size_t i = 0; i < mapping.mapping.size(); ++i)
    {
        const SinglePrefabMapping& entry = mapping.mapping[i];
        const std::string field = fmt::format("mapping[{}]({}).prefab", i, NameOf(entry.type));
        if (!entry.prefab)
        {
            errors.emplace_back(file, field, fmt::format("screen {} has no template", NameOf(entry.type)));
            continue;
        }
        // Set before the template is checked, so an unfit template is reported by its own problems
        // and not as missing too. An entry without a prefab leaves the flag clear.
        mapped[IndexOf(entry.type)] = true;
        for (const Engine::ContentError& problem : CheckTemplate(entry.type, *entry.prefab))
            errors.emplace_back(file, field, fmt::format("{}: {}: {}", problem.file, problem.field, problem.problem));
    }
    for (const ScreenTemplateRule& rule : Rules())
        if (!mapped[IndexOf(rule.type)])
            errors.emplace_back(file, "mapping",
                                fmt::format("screen {} ({}) has no template", NameOf(rule.type), rule.component));
    return errors;
}

void ScreenManager::Awake()
{
    _instance = this;
    _screenPrefabs.clear();
    if (!_prefabMapping)
    {
        // Boot loads the mapping before any scene with screens; a scene started on its own (a demo,
        // a test) loads it here.
        try
        {
            SetMapping(Engine::Resources::Load<UIPrefabMapping>(UIPrefabMapping::ResourcePath));
        }
        catch (const std::exception& e)
        {
            // A failed load leaves the table empty; Show then reports each requested identifier
            // once and returns null.
            Engine::Log::Error("No screen templates: {}", e.what());
        }
    }
    if (_prefabMapping)
        for (const SinglePrefabMapping& entry : _prefabMapping->mapping)
            _screenPrefabs[entry.type] = entry.prefab; // a later record replaces an earlier one
}

void ScreenManager::OnDestroy()
{
    // Another manager's Awake may already have taken the slot, and this one must not clear it.
    if (_instance.Get() == this)
        _instance.Reset();
}

// The flag belongs to the identifier, not to the problem: after the first message a different
// problem of the same screen stays silent too.
void ScreenManager::ReportOnce(UIScreens type, const std::string& problem)
{
    bool& reported = _reported[IndexOf(type)];
    if (reported)
        return;
    reported = true;
    Engine::Log::Error("Screen {} is not shown: {}", NameOf(type), problem);
}

BaseScreen* ScreenManager::Show(UIScreens screenType, bool showInNotHide)
{
    if (BaseScreen* live = TryGetScreen(screenType))
        return live;

    auto it = _screenPrefabs.find(screenType);
    if (it == _screenPrefabs.end() || !it->second)
    {
        ReportOnce(screenType, "it has no template in " + std::string(UIPrefabMapping::ResourcePath));
        return nullptr;
    }
    // Checked before instantiating, so an unfit template leaves no object behind; only the first
    // problem is logged.
    const std::vector<Engine::ContentError> problems = CheckTemplate(screenType, *it->second);
    if (!problems.empty())
    {
        ReportOnce(screenType, problems.front().what());
        return nullptr;
    }

    Engine::Transform* parent = showInNotHide ? _notHideScreensParent.Get() : _screensParent.Get();
    // Without the chosen parent the screen still appears, under the manager's own object.
    if (!parent)
        parent = &GetTransform();
    Engine::GameObject& object = Engine::Instantiate(*it->second, parent);
    BaseScreen* screen = object.GetComponent<BaseScreen>();
    // CheckTemplate lets through a template with a root when its identifier has no rule, so the
    // kind is confirmed on the instance itself.
    if (!screen || screen->GetScreenType() != screenType)
    {
        ReportOnce(screenType,
                   fmt::format("template {} has no screen of that kind on its root", it->second->AssetPath()));
        Engine::Destroy(&object);
        return nullptr;
    }
    // Added before Show so that a screen closing itself while showing is heard as well;
    // OnScreenClosed copes with there being no record yet.
    screen->onClose.Add(this, &ScreenManager::OnScreenClosed);
    // Recorded after Show: a pop-up's Show hides the screens shown so far, not itself.
    screen->Show();
    Analytics::LogAnalytics::Screen(NameOf(screenType));
    if (screen->IsClosed())
        return nullptr; // it closed itself while showing; nothing to keep
    // May overwrite an entry whose screen was destroyed without reporting a close; TryGetScreen
    // has already treated that one as absent.
    _shownScreens[screenType] = screen;
    return screen;
}

void ScreenManager::OnScreenClosed(BaseScreen* screen)
{
    screen->onClose.Remove(this, &ScreenManager::OnScreenClosed);
    auto it = _shownScreens.find(screen->GetScreenType());
    // The record goes if it holds this screen or a dead reference; a different live screen
    // recorded under the same identifier keeps its place.
    if (it != _shownScreens.end() && (it->second.Get() == screen || !it->second))
        _shownScreens.erase(it);
}

// A screen hidden by a pop-up or still playing its close animation counts as live, so Show returns
// it rather than creating a second one.
BaseScreen* ScreenManager::TryGetScreen(UIScreens screenType) const
{
    auto it = _shownScreens.find(screenType);
    if (it == _shownScreens.end())
        return nullptr;
    BaseScreen* screen = it->second.Get();
    return screen && !screen->IsClosed() ? screen : nullptr;
}

bool ScreenManager::IsScreenShown(UIScreens screenType) const
{
    return TryGetScreen(screenType) != nullptr;
}

void ScreenManager::Hide(UIScreens screenType)
{
    if (BaseScreen* screen = TryGetScreen(screenType))
        screen->Close();
}

Engine::Transform* ScreenManager::GetScreensParent() const
{
    return _screensParent.Get();
}

void ScreenManager::PushAllScreensToStack()
{
    // A screen still playing its close animation would stop with its object; it finishes now, so
    // that a pop-up closing meanwhile gives its screens back before this layer is taken.
    std::vector<BaseScreen*> closing;
    // Gathered first because finishing a close can reach OnScreenClosed, which erases from the map
    // walked here. The loop below asks IsClosed again, as finishing one screen may close another.
    for (const auto& [type, ref] : _shownScreens)
        if (BaseScreen* screen = ref.Get(); screen && screen->IsClosing() && !screen->IsClosed())
            closing.push_back(screen);
    for (BaseScreen* screen : closing)
        if (!screen->IsClosed())
            screen->OnCloseAnimationFinished();

    // With A on view, pop-up P pushes {A}; a second pop-up Q then finds only P active and pushes
    // {P}. Closing Q brings back P, and closing P brings back A.
    std::vector<UIScreens> layer;
    std::vector<BaseScreen*> screens;
    // Only the screens on view: those an earlier pop-up hid stay in its layer, so nested pop-ups
    // give them back layer by layer.
    for (const auto& [type, ref] : _shownScreens)
        if (BaseScreen* screen = ref.Get(); screen && !screen->IsClosed() && screen->GetGameObject().ActiveSelf())
        {
            layer.push_back(type);
            screens.push_back(screen);
        }
    // Deactivating may finish a closing screen, which changes _shownScreens: walk a snapshot.
    for (BaseScreen* screen : screens)
        screen->Deactivate();
    // Pushed even when empty: every closing pop-up pops one layer, and without its own it would
    // take the layer of the pop-up beneath.
    _screensStack.push_back(std::move(layer));
}

void ScreenManager::PopScreensStack()
{
    if (_screensStack.empty())
        return;
    // Taken off the stack before any screen is activated, so a push or pop made during activation
    // works on the remaining layers.
    const std::vector<UIScreens> layer = std::move(_screensStack.back());
    _screensStack.pop_back();
    for (UIScreens type : layer)
        if (BaseScreen* screen = TryGetScreen(type))
            screen->Activate();
}

} // namespace UI
