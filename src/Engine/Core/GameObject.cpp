/*
 * Keeps a scene node's components and its effective active state in step with the hierarchy. The
 * effective state combines the object's own flag with its parent's: SetActive changes the flag,
 * and RefreshActiveInHierarchy carries the result down the Transform tree, switching components on
 * or off through ComponentLists. Each object makes its Transform in the constructor, and the
 * parent, child and path queries go through it.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/ComponentLists.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"

#include <cassert>

namespace Engine
{

GameObject::GameObject(Scene& scene, std::string name) : Object(std::move(name)), _scene(&scene)
{
    // The transform is added first and so holds index 0, which the destructor relies on.
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    _transform->_gameObject = this;
    _transform->SetName(Name());
    _components.push_back(std::move(transform));
}

// Pops from the back, so components added after the transform are destroyed newest first.
GameObject::~GameObject()
{
    // Components go before the transform they may still read.
    while (_components.size() > 1)
        _components.pop_back();
    _components.clear();
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        Log::Error("Layer {} of '{}' is outside 0..31", layer, Path());
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    GameObject* parent = ParentObject();
    // A root has no parent and is treated as if its parent were active.
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive)
{
    // Under an inactive parent, SetActive(true) gives false && true = false; that equals the old
    // state, so no component or child is touched.
    bool now = parentActive && _activeSelf && !_destroying;
    if (now == _activeInHierarchy)
        return;
    // Stored before the callbacks run, so a nested SetActive compares against the new state.
    _activeInHierarchy = now;
    if (now)
        ActivateComponents();
    else
        DeactivateComponents();
    // Children see the state this object ended with (a callback may have changed it again).
    const auto& children = _transform->Children();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->GetGameObject().RefreshActiveInHierarchy(_activeInHierarchy);
}

void GameObject::ActivateComponents()
{
    // Stops as soon as a callback switches the object off; the size is read again each time
    // because a callback may add components.
    for (size_t i = 0; i < _components.size() && _activeInHierarchy; ++i)
        ComponentLists::Activate(*_components[i]);
}

void GameObject::DeactivateComponents()
{
    for (size_t i = 0; i < _components.size(); ++i)
    {
        Component& c = *_components[i];
        ComponentLists::Deactivate(c);
        // Deactivation stops the routines of the object's behaviours.
        c.StopAllRoutines();
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    assert(component && !component->_gameObject);
    Component& c = *component;
    c._gameObject = this;
    if (c.Name().empty())
        c.SetName(Name());
    // Listed before activation, so GetComponent can already find it from a callback. On an
    // inactive object, activation waits for RefreshActiveInHierarchy.
    _components.push_back(std::move(component));
    if (_activeInHierarchy)
        ComponentLists::Activate(c);
    return c;
}

GameObject* GameObject::ParentObject() const
{
    Transform* parent = _transform->Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

int GameObject::ChildCount() const
{
    return _transform->ChildCount();
}

GameObject* GameObject::ChildObject(int index) const
{
    return &_transform->GetChild(index)->GetGameObject();
}

std::string GameObject::Path() const
{
    GameObject* parent = ParentObject();
    return parent ? parent->Path() + "/" + Name() : Name();
}

GameObject& GameObject::Create(std::string name, Transform* parent)
{
    Scene& scene = parent ? parent->GetGameObject().GetScene() : SceneManager::ActiveScene();
    return scene.CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    // The active scene is searched before the persistent one, so its match wins.
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (const auto& go : scene->_objects)
            if (go->_activeInHierarchy && go->CompareTag(tag))
                return go.get();
    return nullptr;
}

} // namespace Engine
