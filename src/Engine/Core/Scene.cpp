/*
 * Keeps a flat list of owned game objects in the order they joined, while parent and child links
 * live in the transforms. An object enters the list through Adopt and leaves it through Release,
 * and both keep its stored index equal to its slot, so it can be taken out without a search.
 * AdoptTree pairs the two to move a whole hierarchy between scenes.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"

namespace Engine
{

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene()
{
    DestroyAll();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent)
{
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& go = *owned;
    Adopt(std::move(owned));
    if (parent)
        go.GetTransform().SetParent(parent, false);
    return go;
}

void Scene::Adopt(std::unique_ptr<GameObject> object)
{
    object->_scene = this;
    object->_sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
}

void Scene::AdoptTree(GameObject& root)
{
    Scene& from = root.GetScene();
    if (&from == this)
        return;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty())
    {
        GameObject* go = stack.back();
        stack.pop_back();
        for (int i = 0; i < go->ChildCount(); ++i)
            stack.push_back(go->ChildObject(i));
        // Everything below the root must be in the same scene as the root, because Release uses
        // the stored index on that scene's list.
        Adopt(from.Release(*go));
    }
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object)
{
    size_t index = object._sceneIndex;
    std::unique_ptr<GameObject> owned = std::move(_objects[index]);
    // Keep creation order: root listings and Find depend on it.
    _objects.erase(_objects.begin() + static_cast<std::ptrdiff_t>(index));
    // Later objects slid down one slot: releasing index 1 of 4 turns 2 and 3 into 1 and 2.
    for (size_t i = index; i < _objects.size(); ++i)
        _objects[i]->_sceneIndex = i;
    return owned;
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const
{
    for (const auto& go : _objects)
        if (!go->GetTransform().Parent())
            out.push_back(go.get());
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}

GameObject* Scene::Find(std::string_view path) const
{
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& go : _objects)
    {
        if (go->GetTransform().Parent() || go->Name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return go.get();
        // A root with the right name but without the rest of the path does not end the search; a
        // later root of that name is still tried.
        if (Transform* t = go->GetTransform().Find(path.substr(slash + 1)))
            return &t->GetGameObject();
    }
    return nullptr;
}

} // namespace Engine
