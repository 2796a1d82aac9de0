#pragma once

#include "Engine/Content/Resources.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

#include <memory>
#include <string>

namespace Engine
{

class GameObject;
class Scene;
class Transform;

namespace Content
{
struct TreeData;
} // namespace Content

// A prefab file is one object tree:
//
//   {"name": "Enemy", "tag": "Enemy", "layer": 9, "active": true,
//    "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Enemy", "_attentionPercent": 0.3, "_weaponParent": "@Body/Hand"}],
//    "children": [ <tree>, ... ]}
//
// Every key is optional; keys starting with "//" are comments. rotation is Euler degrees. A component
// entry may also hold "enabled": false. The root's name defaults to the file name.
//
// Nesting: a node with "prefab": "Chunks/Parts/Balcony" starts as a copy of that template (which
// may nest others; a cycle is an error). The node's own name/tag/layer/active and transform keys
// replace the template root's; its "components" are added to the template root's and its "children"
// after the template's children. "overrides" then changes objects inside the copy:
//
//   "overrides": {
//     "":          {"active": false},                      // the nested root itself
//     "Rail/Post": {"active": false, "layer": 12, "tag": "Glass",
//                   "transform": {"position": [0, 2, 0]},  // per key, others keep the template's
//                   "components": {"Enemy": {"_attentionPercent": 0.5},
//                                  "Collider#1": {...}}}}   // "#1": the second component of that type
//
// An override replaces single fields; it cannot rename objects (references into the template use
// the names) nor add or remove components or objects (add those with the node's own
// "components"/"children").
//
// References: "@Child/Path" names an object inside the file that wrote the string, relative to that
// file's root ("@" is the root), even after the file was nested into another: a template's
// "@Body/Hand" keeps meaning its own Body/Hand. A component-typed field takes the first component
// of that type on the object. "asset:Prefabs/Bullet" names another asset (a prefab or a record),
// loaded when the prefab is loaded.
//
// Loading resolves the nesting and checks everything, including each component field against its
// C++ type, by building the tree once in a scratch scene that never becomes active (no Awake runs).
// Instantiating a loaded prefab therefore cannot fail on content.

/// A loaded object template (Resources::Load<Prefab>("Prefabs/Bullet")). Immutable, shared.
class Prefab
{
  public:
    explicit Prefab(std::shared_ptr<const Content::TreeData> data);
    ~Prefab();

    /// The root object's name.
    const std::string& Name() const;
    /// "Prefabs/Bullet".
    const std::string& AssetPath() const;
    const Content::TreeData& Data() const { return *_data; }

  private:
    std::shared_ptr<const Content::TreeData> _data;
};

/// A scene file under Scenes/: {"name": "...", "objects": [tree, tree, ...]} with trees as in a prefab.
/// A reference written in the scene file starts with a root object's name ("@Canvas/Panel").
class SceneAsset
{
  public:
    explicit SceneAsset(std::shared_ptr<const Content::TreeData> data);
    ~SceneAsset();

    const std::string& Name() const;
    const std::string& AssetPath() const;
    const Content::TreeData& Data() const { return *_data; }

  private:
    std::shared_ptr<const Content::TreeData> _data;
};

template <> struct AssetLoader<Prefab>
{
    static std::shared_ptr<const Prefab> Load(const AssetSource& source);
};
template <> struct AssetLoader<SceneAsset>
{
    static std::shared_ptr<const SceneAsset> Load(const AssetSource& source);
};

/// Builds a copy of the prefab under `parent` (in the parent's scene) or as a root of the active
/// scene. Every object and component is created with the root inactive, every field is applied
/// (references resolve), then the root takes its authored active state, which runs Awake/OnEnable.
/// The root keeps its authored local transform. The new objects are owned by the scene.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
/// Places the root at a world position and rotation.
GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject& Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const std::shared_ptr<const Prefab>& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
/// As Instantiate, into a given scene (ignored when `parent` is given: the parent's scene is used).
GameObject& InstantiateInto(Scene& scene, const Prefab& prefab, Transform* parent = nullptr);

/// Loads the scene file at `path` ("Scenes/LoadingScene") and creates its objects in `scene`.
/// Throws ContentError on bad content (before any object is created).
void InstantiateScene(Scene& scene, const std::string& path);

} // namespace Engine
