/*
 * Defers destruction and scene changes to the end of the frame, with all queues and both scenes
 * held in one shared SceneState. The Destroy functions only flag and queue their target;
 * ProcessDestroys drains the queues and DestroyImmediate tears an object down with everything
 * below it. LoadScene likewise only records a path, which EndOfFrame passes to LoadSceneNow once
 * the destroys are done. The update walks are forwarded to ComponentLists.
 */
#include "Engine/Core/SceneManager.h"

#include "Engine/Core/ComponentLists.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

#include <map>

namespace Engine
{
namespace
{
struct DelayedDestroy
{
    Ref<GameObject> object;
    double dueGameTime = 0.0;
};

// Both scenes exist from the start and are only ever replaced by new ones, so ActiveScene and
// PersistentScene dereference them without a check.
struct SceneState
{
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::string pendingLoad;
    bool loadPending = false;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<DelayedDestroy> delayed;
    std::map<std::string, SceneManager::SceneBuilder, std::less<>> registered;
    SceneManager::SceneBuilder source;
    Event<Scene&> loaded;

    SceneState()
    {
        destroyObjects.reserve(256);
        destroyComponents.reserve(64);
        delayed.reserve(64);
    }
};

SceneState& Scenes()
{
    // Immortal, so nothing runs scene callbacks during static destruction at exit.
    static SceneState* state = new SceneState();
    return *state;
}

} // namespace

// Children first; OnDisable then OnDestroy on each; then the object leaves its scene.
void SceneManager::DestroyImmediate(GameObject& go)
{
    // Flagged first so detaching it below can never wake it up again.
    go._destroying = true;
    Transform& t = go.GetTransform();
    // Each call detaches the child it destroys, which shortens the list and ends the loop. The
    // count is read again every time because callbacks can change it.
    while (t.ChildCount() > 0)
        DestroyImmediate(t.GetChild(t.ChildCount() - 1)->GetGameObject());
    const auto& components = go.Components();
    for (size_t i = components.size(); i-- > 0;)
        ComponentLists::Destroy(*components[i]);
    // Callbacks may have added children; they go too.
    while (t.ChildCount() > 0)
        DestroyImmediate(t.GetChild(t.ChildCount() - 1)->GetGameObject());
    t.SetParent(nullptr, false);
    // Release hands over the owning pointer, so the reset below frees the object; go and t must
    // not be used after it.
    std::unique_ptr<GameObject> owned = go.GetScene().Release(go);
    owned.reset();
}

void Destroy(GameObject* gameObject)
{
    SceneManager::DestroyObject(gameObject, 0.0f);
}

void Destroy(GameObject* gameObject, float delaySeconds)
{
    SceneManager::DestroyObject(gameObject, delaySeconds);
}

void Destroy(Component* component)
{
    SceneManager::DestroyComponent(component);
}

void SceneManager::DestroyObject(GameObject* gameObject, float delaySeconds)
{
    if (!gameObject || gameObject->_destroying)
        return;
    if (delaySeconds > 0.0f)
    {
        // The object is not flagged yet, so lookups still find it until it is due. At game time 12
        // a delay of 2.5 is due at 14.5, later in real time under slow motion. A second delayed
        // call adds a second entry, and the earlier one wins.
        Scenes().delayed.push_back({Ref<GameObject>(gameObject), Time::GameTimeAsDouble() + delaySeconds});
        return;
    }
    // Flagged at once so lookups skip it; removal waits for the end of the frame.
    gameObject->_destroying = true;
    Scenes().destroyObjects.emplace_back(gameObject);
}

void SceneManager::DestroyComponent(Component* component)
{
    if (!component || component->_destroying)
        return;
    // Compares addresses to recognise the object's own Transform, which the hierarchy and the
    // teardown need for as long as the object lives.
    if (&component->GetGameObject().GetTransform() == static_cast<void*>(component))
    {
        Log::Error("A Transform cannot be destroyed on its own ('{}')", component->GetGameObject().Path());
        return;
    }
    component->_destroying = true;
    Scenes().destroyComponents.emplace_back(component);
}

void SceneManager::ProcessDestroys()
{
    SceneState& s = Scenes();
    if (!s.delayed.empty())
    {
        double now = Time::GameTimeAsDouble();
        // The index moves on only when an entry is kept, since erasing one slides the next into
        // its place.
        for (size_t i = 0; i < s.delayed.size();)
        {
            if (!s.delayed[i].object)
                s.delayed.erase(s.delayed.begin() + static_cast<std::ptrdiff_t>(i));
            else if (s.delayed[i].dueGameTime <= now)
            {
                // Read before the erase, which removes the entry holding the reference.
                GameObject* go = s.delayed[i].object.Get();
                s.delayed.erase(s.delayed.begin() + static_cast<std::ptrdiff_t>(i));
                // With no delay this flags the object and adds it to destroyObjects, which is
                // drained further down in this same call.
                DestroyObject(go, 0.0f);
            }
            else
                ++i;
        }
    }
    // OnDestroy may destroy more; index loops see what it adds.
    for (size_t i = 0; i < s.destroyComponents.size(); ++i)
    {
        Component* c = s.destroyComponents[i].Get();
        if (!c)
            continue;
        GameObject& go = c->GetGameObject();
        // The callbacks run while the component is still in its object's list; the erase below
        // then removes it and keeps the order of the others.
        ComponentLists::Destroy(*c);
        auto& list = go._components;
        for (size_t k = 0; k < list.size(); ++k)
        {
            if (list[k].get() == c)
            {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        }
    }
    // Cleared before the object loop, so a component destroy requested by a callback in that loop
    // waits for the next call.
    s.destroyComponents.clear();
    for (size_t i = 0; i < s.destroyObjects.size(); ++i)
    {
        GameObject* go = s.destroyObjects[i].Get();
        if (!go)
            continue; // went with an ancestor
        DestroyImmediate(*go);
    }
    s.destroyObjects.clear();
    ComponentLists::Compact();
}

Scene& SceneManager::ActiveScene()
{
    return *Scenes().active;
}

Scene& SceneManager::PersistentScene()
{
    return *Scenes().persistent;
}

// "GameplayScene" becomes "Scenes/GameplayScene", while "Menus/Main" is returned as it is.
std::string SceneManager::ScenePath(std::string_view name)
{
    if (name.find('/') != std::string_view::npos)
        return std::string(name);
    return "Scenes/" + std::string(name);
}

void SceneManager::LoadScene(std::string_view name)
{
    // A second request in the same frame overwrites the first, so the last one wins.
    Scenes().pendingLoad = ScenePath(name);
    Scenes().loadPending = true;
}

bool SceneManager::IsLoadPending()
{
    return Scenes().loadPending;
}

bool SceneManager::LoadSceneNow(std::string_view name)
{
    SceneState& s = Scenes();
    // Copied before any callback runs: EndOfFrame passes a view of pendingLoad, which a LoadScene
    // call from a callback would overwrite.
    std::string path = ScenePath(name);
    // Cleared first, so a LoadScene call made by a callback or builder during this load stays
    // pending for the next end of frame.
    s.loadPending = false;
    // The old scene goes first, as it would on a device: its OnDestroy runs before the new Awake.
    ProcessDestroys();
    // Emptied before the pointer is replaced, so OnDestroy callbacks still see the old scene as
    // the active one.
    s.active->DestroyAll();
    ComponentLists::Compact();
    std::string shortName = path.substr(path.rfind('/') + 1);
    s.active = std::make_unique<Scene>(shortName);
    try
    {
        auto it = s.registered.find(path);
        if (it == s.registered.end())
            it = s.registered.find(shortName);
        if (it != s.registered.end())
            it->second(*s.active, path);
        else if (s.source)
            s.source(*s.active, path);
        else
            throw std::runtime_error("no scene source installed");
    }
    catch (const std::exception& e)
    {
        Log::Error("Failed to load scene '{}': {}", path, e.what());
        // The builder may have thrown halfway, so what it made is destroyed and an empty scene
        // takes its place. The previous scene is already gone, and SceneLoaded is not raised.
        s.active->DestroyAll();
        s.active = std::make_unique<Scene>(shortName);
        ComponentLists::Compact();
        return false;
    }
    s.loaded.Invoke(*s.active);
    return true;
}

Event<Scene&>& SceneManager::SceneLoaded()
{
    return Scenes().loaded;
}

void SceneManager::DontDestroyOnLoad(GameObject& gameObject)
{
    // Ownership follows; the hierarchy is untouched.
    Scenes().persistent->AdoptTree(gameObject.GetTransform().Root().GetGameObject());
}

void SceneManager::RegisterScene(std::string_view name, SceneBuilder builder)
{
    Scenes().registered[ScenePath(name)] = std::move(builder);
}

void SceneManager::SetSceneSource(SceneBuilder source)
{
    Scenes().source = std::move(source);
}

void SceneManager::RunStarts()
{
    ComponentLists::RunStarts();
}

void SceneManager::RunFixedUpdates()
{
    ComponentLists::RunFixedUpdates();
}

void SceneManager::RunUpdates()
{
    ComponentLists::RunUpdates();
}

void SceneManager::RunLateUpdates()
{
    ComponentLists::RunLateUpdates();
}

void SceneManager::EndOfFrame()
{
    // Runs before the pending load is checked, so a LoadScene call from OnDestroy still takes
    // effect this frame.
    ProcessDestroys();
    if (Scenes().loadPending)
        LoadSceneNow(Scenes().pendingLoad);
}

void SceneManager::Reset()
{
    SceneState& s = Scenes();
    s.active->DestroyAll();
    s.persistent->DestroyAll();
    // The queues are emptied after both scenes, because OnDestroy callbacks may have added to
    // them. The pending load is dropped late for the same reason.
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.delayed.clear();
    s.active = std::make_unique<Scene>("Untitled");
    s.registered.clear();
    s.source = nullptr;
    s.loaded.Clear();
    s.loadPending = false;
    ComponentLists::Reset();
}

void Scene::DestroyAll()
{
    // Roots from the last: children first within each, as at the end of a frame.
    while (!_objects.empty())
    {
        // Searched afresh on each pass, since the callbacks of the previous root may have added,
        // moved or removed objects.
        GameObject* root = nullptr;
        for (size_t i = _objects.size(); i-- > 0;)
        {
            if (!_objects[i]->GetTransform().Parent())
            {
                root = _objects[i].get();
                break;
            }
        }
        // When every remaining object has a parent, taking the last one still lets the loop make
        // progress.
        if (!root)
            root = _objects.back().get();
        root->_destroying = true;
        SceneManager::DestroyImmediate(*root);
    }
}

} // namespace Engine
