#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Scene;
class Transform;

/// A node of the scene: name, tag, layer, active flag, a Transform and owned components.
/// Created by Scene::CreateGameObject (or by instantiating a prefab); owned by its scene.
class GameObject final : public Object
{
  public:
    ~GameObject() override;

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// Physics and render layer, 0..31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    /// True from Destroy until the object is removed at the end of the frame.
    bool IsDestroying() const { return _destroying; }

    template <class T, class... A> T& AddComponent(A&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        AddComponent(std::move(owned));
        return ref;
    }
    /// Adds an already constructed component (the content loader's path). Returns it.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const
    {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying)
                return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying)
                out.push_back(t);
    }
    /// This object first, then its ancestors.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const GameObject* go = this; go; go = go->ParentObject())
            if (includeInactive || go->_activeInHierarchy)
                if (T* t = go->GetComponent<T>())
                    return t;
        return nullptr;
    }
    /// Depth first, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (int i = 0, n = ChildCount(); i < n; ++i)
            if (T* t = ChildObject(i)->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return;
        GetComponents<T>(out);
        for (int i = 0, n = ChildCount(); i < n; ++i)
            ChildObject(i)->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    GameObject* ParentObject() const;
    int ChildCount() const;
    GameObject* ChildObject(int index) const;
    /// Path from the scene root, "Root/Child/Leaf" (diagnostics).
    std::string Path() const;

    /// Creates an object in the active scene (under `parent` when given, in the parent's scene).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    /// First active object with this tag in the loaded scenes, or null.
    static GameObject* FindWithTag(std::string_view tag);

  private:
    friend class Scene;
    friend class Transform;
    friend class SceneManager;
    friend class ComponentLists;

    GameObject(Scene& scene, std::string name);
    void RefreshActiveInHierarchy(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();

    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    size_t _sceneIndex = 0;
};

template <class T> T* Component::GetComponent() const
{
    return _gameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const
{
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

/// Marks an object for destruction at the end of the frame (children first; OnDestroy runs).
void Destroy(GameObject* gameObject);
/// Destroys after `delaySeconds` of game time.
void Destroy(GameObject* gameObject, float delaySeconds);
/// Removes one component at the end of the frame. A Transform cannot be removed.
void Destroy(Component* component);

} // namespace Engine
