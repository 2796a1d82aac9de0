#pragma once

// The resolved form of a prefab or scene file, shared by the loader and instantiation. Engine-internal.

#include "Engine/Content/FieldCodec.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class ComponentField;
class ComponentType;
class Scene;

namespace Content
{

/// A file that contributed to the tree; its "@" references are relative to rootNode
/// (-1: a scene file, whose references start with a root object's name).
struct TreeOrigin
{
    std::string file;
    int rootNode = -1;
};

struct FieldValue
{
    const ComponentField* field = nullptr;
    Json value;
    /// Index in TreeData::origins of the file that wrote the value.
    int origin = 0;
    /// JSON path inside that file.
    std::string path;
};

struct ComponentData
{
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldValue> fields;
};

struct NodeData
{
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale = Vector3::One();
    int parent = -1;
    /// A root is at level 1, its children at 2 (see Content::MaxObjectDepth).
    int level = 1;
    std::vector<int> children;
    std::vector<ComponentData> components;
};

/// Nodes are stored parents before children.
struct TreeData
{
    std::string assetPath;
    std::string name;
    std::vector<NodeData> nodes;
    std::vector<int> roots;
    std::vector<TreeOrigin> origins;
};

TreeData BuildPrefabTree(const AssetSource& source);
TreeData BuildSceneTree(const AssetSource& source);

/// Node named by `path` ("Body/Hand", "" for the start) below `start`; -1 (scene level) looks the
/// first segment up among the roots. Returns -1 when there is none.
int FindNode(const TreeData& tree, int start, std::string_view path);

/// Creates every object and component of the tree in `scene` (roots under `parent`, inactive) and
/// applies every field. Returns the object of each node. On failure nothing is left behind.
std::vector<GameObject*> CreateTree(Scene& scene, const TreeData& tree, Transform* parent);

} // namespace Content
} // namespace Engine
