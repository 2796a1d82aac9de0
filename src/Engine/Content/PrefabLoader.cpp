// Turns prefab and scene files into TreeData: nested templates copied in, overrides applied,
// component types and field names checked. Field values stay JSON until instantiation.

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentLimits.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/TreeData.h"

#include <algorithm>

namespace Engine::Content
{
namespace
{
// Prefab files being built right now, outermost first (nesting cycle detection).
std::vector<std::string>& BuildStack()
{
    // Shared by the whole loader because a nested file is built through Resources::Load, which
    // leaves no way to pass the stack down as an argument.
    static std::vector<std::string> stack;
    return stack;
}

// Keeps a path on the build stack for one scope, so it is popped when an error unwinds as well. A
// copy would pop a second time, hence no copying.
class BuildStackEntry
{
  public:
    explicit BuildStackEntry(const std::string& path) { BuildStack().push_back(path); }
    ~BuildStackEntry() { BuildStack().pop_back(); }
    BuildStackEntry(const BuildStackEntry&) = delete;
    BuildStackEntry& operator=(const BuildStackEntry&) = delete;
};

bool IsComment(const std::string& key)
{
    return key.starts_with("//");
}

std::string Index(std::string_view key, size_t i)
{
    return std::string(key) + "[" + std::to_string(i) + "]";
}

// Gives "(Enemy)" to make paths such as children[0](Enemy) readable. It runs before ParseNode has
// checked the node, so it accepts non-objects and names that are not strings and returns nothing
// for them.
std::string NameSuffix(const Json& node)
{
    if (node.is_object())
        if (auto it = node.find("name"); it != node.end() && it->is_string())
            return "(" + it->get<std::string>() + ")";
    return {};
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Appends the objects of one file to a TreeData. Nodes are passed around by index, because adding
// a node can move the vector's storage and leave a NodeData reference dangling. The file name goes
// into errors, and the origin is stamped on the fields this file writes.
class TreeBuilder
{
  public:
    TreeBuilder(TreeData& tree, std::string file, int origin) : _tree(tree), _file(std::move(file)), _origin(origin) {}

    // Adds one object with its subtree and returns its index. The order carries the nesting rules:
    // the template is copied first, the node's own keys are laid over it, its components and
    // children are appended, and overrides come last. parent is -1 for a root; path locates the
    // object in messages.
    int ParseNode(const Json& json, int parent, const std::string& path, const std::string& defaultName)
    {
        if (!json.is_object())
            Error(path, "expected an object (a game object), got " + Describe(json));
        for (auto it = json.begin(); it != json.end(); ++it)
        {
            static constexpr std::string_view keys[] = {"name",       "tag",      "layer",  "active",   "transform",
                                                        "components", "children", "prefab", "overrides"};
            if (!IsComment(it.key()) && std::find(std::begin(keys), std::end(keys), it.key()) == std::end(keys))
                Error(JoinPath(path, it.key()),
                      "unknown key (name, tag, layer, active, transform, components, children, prefab, overrides)");
        }

        // Checked before going down: building, instantiating and the scene's own walks recurse.
        const int level = parent >= 0 ? _tree.nodes[static_cast<size_t>(parent)].level + 1 : 1;
        // Roots are level 1. The path is shortened for the message because it grows with the
        // depth.
        if (level > MaxObjectDepth)
            Error(ShortForMessage(path), "objects nest more than " + std::to_string(MaxObjectDepth) + " levels deep");

        int index = 0;
        auto prefab = json.find("prefab");
        if (prefab != json.end())
            index = CopyTemplate(Read<std::string>(*prefab, JoinPath(path, "prefab")), parent, level,
                                 JoinPath(path, "prefab"));
        else
        {
            // Taken before the append, so it is the new node's index. defaultName matters just
            // here: a node with a template keeps the template root's name unless it has its own.
            index = static_cast<int>(_tree.nodes.size());
            NodeData& node = _tree.nodes.emplace_back();
            node.name = defaultName;
            node.parent = parent;
            node.level = level;
        }
        if (parent >= 0)
            _tree.nodes[static_cast<size_t>(parent)].children.push_back(index);

        // Absent keys leave the node as it is, so the template's tag or layer survives unless this
        // node sets one.
        ReadProperties(json, index, path, true);
        if (auto it = json.find("components"); it != json.end())
            ReadComponents(*it, index, JoinPath(path, "components"));
        if (auto it = json.find("children"); it != json.end())
        {
            std::string childrenPath = JoinPath(path, "children");
            if (!it->is_array())
                Error(childrenPath, "expected an array of objects, got " + Describe(*it));
            for (size_t i = 0; i < it->size(); ++i)
            {
                const Json& child = (*it)[i];
                // A copied root already lists the template's children, so these land after them.
                ParseNode(child, index, JoinPath(path, Index("children", i) + NameSuffix(child)), "GameObject");
            }
        }
        if (auto it = json.find("overrides"); it != json.end())
        {
            if (prefab == json.end())
                Error(JoinPath(path, "overrides"), "overrides need a \"prefab\" to apply to");
            // Applied to the finished subtree, so paths also see children added above. If a
            // template child and an added one share a name, the template's is found, since it
            // comes first.
            ApplyOverrides(*it, index, JoinPath(path, "overrides"));
        }
        return index;
    }

  private:
    [[noreturn]] void Error(const std::string& path, std::string problem) const
    {
        throw ContentError(_file, path, std::move(problem));
    }

    // Wraps a codec's error with this file and the full path: the codec knows the path inside the
    // value, the caller the path to it.
    template <class T> T Read(const Json& json, const std::string& path) const
    {
        T value{};
        try
        {
            FieldCodec<T>::Read(json, value);
        }
        catch (const FieldError& e)
        {
            Error(JoinPath(path, e.Path()), e.Problem());
        }
        return value;
    }

    // name/tag/layer/active/transform of a node or of an override entry.
    void ReadProperties(const Json& json, int index, const std::string& path, bool allowName)
    {
        NodeData& node = _tree.nodes[static_cast<size_t>(index)];
        if (auto it = json.find("name"); it != json.end())
        {
            if (!allowName)
                Error(JoinPath(path, "name"), "objects inside a nested prefab cannot be renamed (references "
                                              "into it use the names)");
            node.name = Read<std::string>(*it, JoinPath(path, "name"));
        }
        if (auto it = json.find("tag"); it != json.end())
            node.tag = Read<std::string>(*it, JoinPath(path, "tag"));
        if (auto it = json.find("layer"); it != json.end())
        {
            int layer = Read<int>(*it, JoinPath(path, "layer"));
            if (layer < 0 || layer > 31)
                Error(JoinPath(path, "layer"), "layer " + std::to_string(layer) + " is outside 0..31");
            node.layer = layer;
        }
        if (auto it = json.find("active"); it != json.end())
            node.active = Read<bool>(*it, JoinPath(path, "active"));
        if (auto it = json.find("transform"); it != json.end())
        {
            std::string tpath = JoinPath(path, "transform");
            if (!it->is_object())
                Error(tpath, "expected an object {position, rotation, scale}, got " + Describe(*it));
            // Handled key by key: {"position": [0, 2, 0]} leaves rotation and scale at their
            // earlier values.
            for (auto t = it->begin(); t != it->end(); ++t)
            {
                const std::string& key = t.key();
                if (key == "position")
                    node.position = Read<Vector3>(t.value(), JoinPath(tpath, key));
                else if (key == "rotation")
                    node.rotation = Read<Quaternion>(t.value(), JoinPath(tpath, key));
                else if (key == "scale")
                    node.scale = Read<Vector3>(t.value(), JoinPath(tpath, key));
                else if (!IsComment(key))
                    Error(JoinPath(tpath, key), "unknown key (position, rotation, scale)");
            }
        }
    }

    // Adds to the node's components without replacing a template's. Two entries of one type make
    // two components, told apart in overrides as Type#0 and Type#1.
    void ReadComponents(const Json& json, int index, const std::string& path)
    {
        if (!json.is_array())
            Error(path, "expected an array of components, got " + Describe(json));
        for (size_t k = 0; k < json.size(); ++k)
        {
            const Json& entry = json[k];
            std::string cpath = path + "[" + std::to_string(k) + "]";
            if (!entry.is_object())
                Error(cpath, "expected a component object {\"type\": ...}, got " + Describe(entry));
            auto typeIt = entry.find("type");
            if (typeIt == entry.end())
                Error(cpath, "a component needs a \"type\"");
            std::string typeName = Read<std::string>(*typeIt, JoinPath(cpath, "type"));
            if (typeName == "Transform")
                Error(cpath, "the Transform is set with the object's \"transform\" key, not as a component");
            const ComponentType* type = ComponentRegistry::Find(typeName);
            if (!type)
                Error(cpath, "unknown component type '" + typeName + "'");
            // Checked here because CreateTree calls Create() without asking.
            if (!type->CanCreate())
                Error(cpath,
                      "component type '" + typeName + "' cannot be created (abstract or no default constructor)");
            std::string typedPath = JoinPath(cpath, typeName);
            ComponentData data;
            data.type = type;
            // Json iterates its keys in sorted order, so fields are stored, and later applied, in
            // that order and not as written in the file.
            for (auto it = entry.begin(); it != entry.end(); ++it)
            {
                const std::string& key = it.key();
                if (key == "type" || IsComment(key))
                    continue;
                if (key == "enabled")
                {
                    data.enabled = Read<bool>(it.value(), JoinPath(typedPath, key));
                    continue;
                }
                SetField(data, key, it.value(), JoinPath(typedPath, key));
            }
            _tree.nodes[static_cast<size_t>(index)].components.push_back(std::move(data));
        }
    }

    // A later value for the same field (an override) replaces the earlier one.
    void SetField(ComponentData& data, const std::string& key, const Json& value, const std::string& path)
    {
        const ComponentField* field = data.type->FindField(key);
        if (!field)
            Error(path,
                  "unknown field of " + data.type->Name() + " (fields: " + JoinNames(data.type->FieldNames()) + ")");
        // At most one value per field is kept. The replacement goes to the end of the list and
        // brings this file's origin and path, so an overriding "@Hand" is looked up from the
        // overriding file's root, and an error in it names that file.
        std::erase_if(data.fields, [&](const FieldValue& f) { return f.field == field; });
        data.fields.push_back({field, value, _origin, path});
    }

    // Copies a loaded template's nodes behind the existing ones and returns the index of its root.
    // Indices inside the template count from 0 and are shifted: with 5 nodes present, a root 0
    // with children 1 and 2 becomes node 5 with children 6 and 7.
    int CopyTemplate(const std::string& rawPath, int parent, int level, const std::string& path)
    {
        std::string templatePath = Resources::NormalizePath(rawPath);
        if (templatePath.empty())
            Error(path, "empty prefab path");
        if (std::string problem = Resources::NameProblem(templatePath); !problem.empty())
            Error(path, "prefab name '" + ShortForMessage(rawPath) + "' refused: " + problem);
        const auto& stack = BuildStack();
        // Must come before the load, which would start building the same file again. The chain
        // starts at the repeated path: with Main, A, B on the stack and B nesting A, it reads A ->
        // B -> A.
        if (auto it = std::find(stack.begin(), stack.end(), templatePath); it != stack.end())
        {
            std::string chain;
            for (; it != stack.end(); ++it)
                chain += *it + " -> ";
            Error(path, "prefab nesting cycle: " + chain + templatePath);
        }
        if (!Resources::Exists(templatePath))
            Error(path, "no prefab '" + templatePath + "'");
        std::shared_ptr<const Prefab> prefab;
        try
        {
            prefab = Resources::Load<Prefab>(templatePath);
        }
        catch (const ContentError& e)
        {
            Error(path, "nested prefab '" + templatePath + "' is broken: " + e.what());
        }

        const TreeData& source = prefab->Data();
        int deepest = 0;
        for (const NodeData& n : source.nodes)
            deepest = std::max(deepest, n.level);
        // Levels count from 1, so the template's root takes this node's level: placed at level 3,
        // a template 4 deep reaches 3 - 1 + 4 = 6.
        if (level - 1 + deepest > MaxObjectDepth)
            Error(ShortForMessage(path), "objects nest more than " + std::to_string(MaxObjectDepth) +
                                             " levels deep: the nested prefab '" + templatePath + "' is " +
                                             std::to_string(deepest) + " levels deep and starts at level " +
                                             std::to_string(level));
        const int nodeOffset = static_cast<int>(_tree.nodes.size());
        const int originOffset = static_cast<int>(_tree.origins.size());
        // The template's origins come along, so its values keep their own file and root. Its root
        // entry 0 becomes nodeOffset; templates nested deeper are already in the list and shift
        // with it.
        for (const TreeOrigin& o : source.origins)
            _tree.origins.push_back({o.file, o.rootNode + nodeOffset});
        for (const NodeData& n : source.nodes)
        {
            NodeData copy = n;
            // The template's root has parent -1 and is hung under the outer parent, which is
            // itself -1 when this node is a root.
            copy.parent = n.parent >= 0 ? n.parent + nodeOffset : parent;
            copy.level = n.level + level - 1;
            for (int& c : copy.children)
                c += nodeOffset;
            // Points the values at the origins appended above; without the shift they would
            // resolve against the wrong file.
            for (ComponentData& comp : copy.components)
                for (FieldValue& f : comp.fields)
                    f.origin += originOffset;
            _tree.nodes.push_back(std::move(copy));
        }
        return nodeOffset;
    }

    // The keys are paths from the nested root, with "" meaning that root. Templates nested deeper
    // are already flattened into the tree, so one path can reach through them.
    void ApplyOverrides(const Json& json, int instance, const std::string& path)
    {
        if (!json.is_object())
            Error(path, "expected an object {\"Child/Path\": {...}}, got " + Describe(json));
        for (auto it = json.begin(); it != json.end(); ++it)
        {
            const std::string& target = it.key();
            if (IsComment(target))
                continue;
            std::string opath = path + "[\"" + target + "\"]";
            int node = FindNode(_tree, instance, target);
            if (node < 0)
                Error(opath, "no object '" + target + "' in the nested prefab");
            const Json& entry = it.value();
            if (!entry.is_object())
                Error(opath, "expected an object, got " + Describe(entry));
            for (auto e = entry.begin(); e != entry.end(); ++e)
            {
                // "name" is let through so that ReadProperties can refuse it with the reason
                // instead of calling it unknown.
                static constexpr std::string_view keys[] = {"name",   "tag",       "layer",
                                                            "active", "transform", "components"};
                if (!IsComment(e.key()) && std::find(std::begin(keys), std::end(keys), e.key()) == std::end(keys))
                    Error(JoinPath(opath, e.key()), "unknown key (tag, layer, active, transform, components)");
            }
            ReadProperties(entry, node, opath, false);
            if (auto c = entry.find("components"); c != entry.end())
                OverrideComponents(*c, node, target, JoinPath(opath, "components"));
        }
    }

    void OverrideComponents(const Json& json, int node, const std::string& target, const std::string& path)
    {
        if (!json.is_object())
            Error(path, "expected an object {\"Type\": {field: value}}, got " + Describe(json));
        for (auto it = json.begin(); it != json.end(); ++it)
        {
            const std::string& key = it.key();
            if (IsComment(key))
                continue;
            std::string cpath = JoinPath(path, key);
            std::string typeName = key;
            int ordinal = 0;
            // "Collider#1" splits into Collider and 1; without "#" the ordinal stays 0, the first
            // of that type.
            if (size_t hash = key.find('#'); hash != std::string::npos)
            {
                typeName = key.substr(0, hash);
                try
                {
                    size_t used = 0;
                    ordinal = std::stoi(key.substr(hash + 1), &used);
                    // stoi stops at the first character it cannot use, so "1x" gives used = 1
                    // against a length of 2 and is refused. "-1" fails the sign test, and an empty
                    // or too large number makes stoi throw; these end in the same message.
                    if (used != key.size() - hash - 1 || ordinal < 0)
                        throw std::invalid_argument(key);
                }
                catch (const std::exception&)
                {
                    Error(cpath, "expected \"Type\" or \"Type#N\" (N counts from 0)");
                }
            }
            ComponentData* found = nullptr;
            int seen = 0;
            // seen grows just for a matching type, since && stops before it otherwise. With
            // Collider, Enemy, Collider and ordinal 1, the first compares 0, Enemy is not counted,
            // and the third compares 1 and is taken.
            for (ComponentData& c : _tree.nodes[static_cast<size_t>(node)].components)
                if (c.type->Name() == typeName && seen++ == ordinal)
                    found = &c;
            if (!found)
                Error(cpath, "no " +
                                 (ordinal > 0 ? "component #" + std::to_string(ordinal) + " of type " : "component ") +
                                 typeName + " on '" + (target.empty() ? "(root)" : target) + "'");
            if (!it->is_object())
                Error(cpath, "expected an object {field: value}, got " + Describe(*it));
            for (auto f = it->begin(); f != it->end(); ++f)
            {
                if (IsComment(f.key()))
                    continue;
                if (f.key() == "enabled")
                    found->enabled = Read<bool>(f.value(), JoinPath(cpath, f.key()));
                else
                    SetField(*found, f.key(), f.value(), JoinPath(cpath, f.key()));
            }
        }
    }

    TreeData& _tree;
    std::string _file;
    int _origin = 0;
};

std::string FileStem(const std::string& assetPath)
{
    size_t slash = assetPath.rfind('/');
    return slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
}

} // namespace

// Walks one name per slash and returns the node's index, or -1 if a step fails. A negative start
// searches tree.roots first. An empty path returns start unchanged, even when it is -1.
int FindNode(const TreeData& tree, int start, std::string_view path)
{
    if (path.empty())
        return start;
    int current = start;
    while (true)
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Catches a leading, doubled or trailing slash: "Body/" leaves an empty part after Body.
        if (part.empty())
            return -1;
        int next = -1;
        const std::vector<int>& candidates =
            current < 0 ? tree.roots : tree.nodes[static_cast<size_t>(current)].children;
        for (int c : candidates)
        {
            // Siblings may share a name; the first in child order wins.
            if (tree.nodes[static_cast<size_t>(c)].name == part)
            {
                next = c;
                break;
            }
        }
        if (next < 0)
            return -1;
        current = next;
        if (slash == std::string_view::npos)
            return current;
        path.remove_prefix(slash + 1);
    }
}

TreeData BuildPrefabTree(const AssetSource& source)
{
    const auto& stack = BuildStack();
    // CopyTemplate reports plain nesting cycles; this catches a way back through an asset field.
    // If A nests B and B has a field naming A, loading B for A checks B's fields and asks for A
    // while A is still being built.
    if (std::find(stack.begin(), stack.end(), source.assetPath) != stack.end())
        throw ContentError(source.file, "",
                           "prefab '" + source.assetPath +
                               "' is needed while it is still being built (it nests a prefab that "
                               "refers back to it)");
    // Pushed after the search, or the path would find itself. It is popped on return, before
    // LoadTree checks the fields.
    BuildStackEntry entry(source.assetPath);
    TreeData tree;
    tree.assetPath = source.assetPath;
    tree.origins.push_back({source.file, 0});
    TreeBuilder builder(tree, source.file, 0);
    builder.ParseNode(source.json, -1, "", FileStem(source.assetPath));
    tree.roots.push_back(0);
    // Read after parsing, since a "name" key or a nested template can replace the file name.
    tree.name = tree.nodes[0].name;
    return tree;
}

TreeData BuildSceneTree(const AssetSource& source)
{
    TreeData tree;
    tree.assetPath = source.assetPath;
    tree.name = FileStem(source.assetPath);
    // -1 because a scene can have several roots: references in it begin with a root's name.
    tree.origins.push_back({source.file, -1});
    const Json& json = source.json;
    if (!json.is_object())
        throw ContentError(source.file, "", "expected an object {\"name\", \"objects\"}, got " + Describe(json));
    TreeBuilder builder(tree, source.file, 0);
    for (auto it = json.begin(); it != json.end(); ++it)
    {
        const std::string& key = it.key();
        if (key == "name")
        {
            if (!it->is_string())
                throw ContentError(source.file, "name", "expected a string, got " + Describe(*it));
            tree.name = it->get<std::string>();
        }
        else if (key == "objects")
        {
            if (!it->is_array())
                throw ContentError(source.file, "objects", "expected an array of objects, got " + Describe(*it));
            for (size_t i = 0; i < it->size(); ++i)
            {
                const Json& object = (*it)[i];
                // Roots need not be adjacent: if the first has two children it takes nodes 0 to 2,
                // and the next root is node 3.
                int root = builder.ParseNode(object, -1, Index("objects", i) + NameSuffix(object), "GameObject");
                tree.roots.push_back(root);
            }
        }
        else if (!IsComment(key))
            throw ContentError(source.file, key, "unknown key (name, objects)");
    }
    // A file without "objects" gives an empty tree, not an error.
    return tree;
}

} // namespace Engine::Content
