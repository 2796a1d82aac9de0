#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class GameObject;
class Transform;

/// A set of game objects loaded together. Owns every GameObject in it; hierarchy is kept by
/// the transforms.
class Scene
{
  public:
    explicit Scene(std::string name);
    /// Destroys what is left at once (OnDisable and OnDestroy run).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    int ObjectCount() const { return static_cast<int>(_objects.size()); }
    /// Objects without a parent, in creation order.
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    std::vector<GameObject*> GetRootGameObjects() const;
    /// Object by path from a root: "Canvas/Panel/Button".
    GameObject* Find(std::string_view path) const;
    /// Destroys every object now (used when the scene is unloaded).
    void DestroyAll();

  private:
    friend class SceneManager;
    friend class Transform;
    friend class GameObject;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    /// Takes `root` and everything below it from the scene that holds it; the hierarchy is untouched.
    void AdoptTree(GameObject& root);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

} // namespace Engine
