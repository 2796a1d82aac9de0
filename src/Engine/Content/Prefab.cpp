/*
 * Turns a resolved TreeData into live game objects and decides when they wake up. CreateTree makes
 * the objects, then their components, then applies the stored JSON fields, and hands back the
 * objects in node order with the roots still inactive. The instantiating functions must then give
 * the roots their authored active state, after any placement. Loading runs the same CreateTree
 * once in a throwaway scene, so a field that cannot be read fails at load time.
 */
#include "Engine/Content/Prefab.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/TreeData.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"

#include <map>

namespace Engine
{

Prefab::Prefab(std::shared_ptr<const Content::TreeData> data) : _data(std::move(data)) {}

Prefab::~Prefab() = default;

const std::string& Prefab::Name() const
{
    return _data->name;
}

const std::string& Prefab::AssetPath() const
{
    return _data->assetPath;
}

SceneAsset::SceneAsset(std::shared_ptr<const Content::TreeData> data) : _data(std::move(data)) {}

SceneAsset::~SceneAsset() = default;

const std::string& SceneAsset::Name() const
{
    return _data->name;
}

const std::string& SceneAsset::AssetPath() const
{
    return _data->assetPath;
}

namespace Content
{
namespace
{
// Resolves "@" paths while CreateTree reads fields. One scope serves the whole tree, so SetOrigin
// must be called before a field is read to say which file wrote it.
class TreeScope final : public ReferenceScope
{
  public:
    TreeScope(const TreeData& tree, const std::vector<GameObject*>& objects) : _tree(tree), _objects(objects) {}
    void SetOrigin(int origin) { _origin = origin; }

    GameObject& Resolve(std::string_view path) const override
    {
        // rootNode is where the writing file's tree begins: for a template copied in at node 5,
        // "Body/Hand" is searched from node 5. A scene's origin has -1, which makes FindNode start
        // among the roots.
        const TreeOrigin& origin = _tree.origins[static_cast<size_t>(_origin)];
        if (origin.rootNode < 0 && path.empty())
            Fail("\"@\" alone names nothing in a scene: start with a root object's name (\"@Canvas/Panel\")");
        int node = FindNode(_tree, origin.rootNode, path);
        if (node < 0)
            Fail("no object '" + std::string(path) + "' in this " + (origin.rootNode < 0 ? "scene" : "prefab") +
                 " (references are relative to the file that wrote them)");
        return *_objects[static_cast<size_t>(node)];
    }

  private:
    const TreeData& _tree;
    const std::vector<GameObject*>& _objects;
    int _origin = 0;
};

void CreateNode(Scene& scene, const TreeData& tree, int index, Transform* parent, std::vector<GameObject*>& objects)
{
    const NodeData& node = tree.nodes[static_cast<size_t>(index)];
    GameObject& go = scene.CreateGameObject(node.name, parent);
    // Recorded before the setters and the recursion, so CreateTree's cleanup can find the root if
    // something later throws.
    objects[static_cast<size_t>(index)] = &go;
    // The root stays off until every field is set; below it the authored flags can be set at once,
    // nothing activates under an inactive root.
    go.SetActive(node.parent < 0 ? false : node.active);
    go.SetTag(node.tag);
    go.SetLayer(node.layer);
    go.GetTransform().SetLocalPositionAndRotation(node.position, node.rotation);
    go.GetTransform().SetLocalScale(node.scale);
    for (int child : node.children)
        CreateNode(scene, tree, child, &go.GetTransform(), objects);
}

} // namespace

// The result is indexed like tree.nodes. On failure the roots made so far are destroyed and the
// error is passed on.
std::vector<GameObject*> CreateTree(Scene& scene, const TreeData& tree, Transform* parent)
{
    Scene& target = parent ? parent->GetGameObject().GetScene() : scene;
    // Null marks a root not yet created, which the cleanup below skips.
    std::vector<GameObject*> objects(tree.nodes.size(), nullptr);
    try
    {
        for (int root : tree.roots)
            CreateNode(target, tree, root, parent, objects);

        // components[i][k] is the live counterpart of tree.nodes[i].components[k]; the field pass
        // relies on the matching order.
        std::vector<std::vector<Component*>> components(tree.nodes.size());
        for (size_t i = 0; i < tree.nodes.size(); ++i)
        {
            for (const ComponentData& data : tree.nodes[i].components)
            {
                std::unique_ptr<Component> component = data.type->Create();
                if (!data.enabled)
                    component->SetEnabled(false);
                components[i].push_back(&objects[i]->AddComponent(std::move(component)));
            }
        }

        // Fields wait until the whole tree exists, so a reference may point to an object or
        // component that comes later in the file.
        TreeScope scope(tree, objects);
        ReferenceScope::Use use(scope);
        for (size_t i = 0; i < tree.nodes.size(); ++i)
        {
            const NodeData& node = tree.nodes[i];
            for (size_t k = 0; k < node.components.size(); ++k)
            {
                for (const FieldValue& value : node.components[k].fields)
                {
                    // Set per field, not per component: an override from the outer file can sit
                    // beside values the template wrote.
                    scope.SetOrigin(value.origin);
                    const std::string& file = tree.origins[static_cast<size_t>(value.origin)].file;
                    try
                    {
                        value.field->Read(*components[i][k], value.value);
                    }
                    catch (const FieldError& e)
                    {
                        throw ContentError(file, JoinPath(value.path, e.Path()), e.Problem());
                    }
                    catch (const nlohmann::json::exception& e)
                    {
                        throw ContentError(file, value.path, CleanJsonMessage(e.what()));
                    }
                }
            }
        }
    }
    catch (...)
    {
        // Nothing has woken up yet: the half-built objects just go.
        for (int root : tree.roots)
            if (GameObject* go = objects[static_cast<size_t>(root)])
                SceneManager::DestroyImmediate(*go);
        throw;
    }
    return objects;
}

namespace
{
// Loaded but still being checked; a reference cycle through asset fields gets the same object.
template <class T> std::map<std::string, std::shared_ptr<const T>>& Checking()
{
    static std::map<std::string, std::shared_ptr<const T>> map;
    return map;
}

template <class T> std::shared_ptr<const T> LoadTree(const AssetSource& source, TreeData (*build)(const AssetSource&))
{
    auto& checking = Checking<T>();
    // A hit means this asset's own check is still running further up the call chain.
    if (auto it = checking.find(source.assetPath); it != checking.end())
        return it->second;
    // Nested templates load inside build, before this asset is registered, so a nesting cycle is
    // caught by the build stack and not answered from the map.
    auto data = std::make_shared<const TreeData>(build(source));
    std::shared_ptr<const T> asset = std::make_shared<T>(data);
    // Registered before the check, because reading an asset field there can lead back to this
    // path.
    checking.emplace(source.assetPath, asset);
    try
    {
        // Build it once where nothing runs: this checks every field against its C++ type, so later
        // instantiations cannot fail on content.
        Scene scratch("ContentCheck");
        CreateTree(scratch, *data, nullptr);
    }
    catch (...)
    {
        // Erased on failure too, or a later load would be handed the rejected asset.
        checking.erase(source.assetPath);
        throw;
    }
    checking.erase(source.assetPath);
    return asset;
}
} // namespace

} // namespace Content

std::shared_ptr<const Prefab> AssetLoader<Prefab>::Load(const AssetSource& source)
{
    return Content::LoadTree<Prefab>(source, &Content::BuildPrefabTree);
}

std::shared_ptr<const SceneAsset> AssetLoader<SceneAsset>::Load(const AssetSource& source)
{
    return Content::LoadTree<SceneAsset>(source, &Content::BuildSceneTree);
}

GameObject& InstantiateInto(Scene& scene, const Prefab& prefab, Transform* parent)
{
    const Content::TreeData& tree = prefab.Data();
    // Node 0 is a prefab's root, because the builder adds it before its children.
    GameObject& root = *Content::CreateTree(scene, tree, parent)[0];
    root.SetActive(tree.nodes[0].active);
    return root;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent)
{
    return InstantiateInto(SceneManager::ActiveScene(), prefab, parent);
}

GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent)
{
    const Content::TreeData& tree = prefab.Data();
    GameObject& root = *Content::CreateTree(SceneManager::ActiveScene(), tree, parent)[0];
    // Placed before activation, so Awake and OnEnable see the final position. The authored scale
    // stays.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    root.SetActive(tree.nodes[0].active);
    return root;
}

GameObject& Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent)
{
    return Instantiate(*prefab, parent);
}

GameObject& Instantiate(const std::shared_ptr<const Prefab>& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent)
{
    return Instantiate(*prefab, position, rotation, parent);
}

void InstantiateScene(Scene& scene, const std::string& path)
{
    std::shared_ptr<const SceneAsset> asset = Resources::Load<SceneAsset>(path);
    const Content::TreeData& tree = asset->Data();
    std::vector<GameObject*> objects = Content::CreateTree(scene, tree, nullptr);
    // Activation starts after the whole scene is built and follows the order of the roots in the
    // file, so the first root's Awake runs while later roots exist but are still inactive.
    for (int root : tree.roots)
        objects[static_cast<size_t>(root)]->SetActive(tree.nodes[static_cast<size_t>(root)].active);
}

} // namespace Engine
