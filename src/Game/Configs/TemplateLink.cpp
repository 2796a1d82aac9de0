/*
 * Turns a template's full asset path into the shorter path the resource loader takes, and loads
 * the prefab with it. Reading a link from JSON also proves that the path leads to a loadable
 * prefab. Whether that prefab can be a floor is a separate check on its root node, which recipes
 * call for themselves.
 */
#include "Game/Configs/TemplateLink.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Content/TreeData.h"
#include "Game/PatternController.h"

#include <typeindex>

namespace Game::Configs
{

namespace
{
// The slashes on both sides make this match a whole folder name; a path that starts with
// "Resources/" does not match.
constexpr std::string_view ResourcesFolder = "/Resources/";
}

std::string TemplateLink::ResourcePath() const
{
    const size_t start = _path.find(ResourcesFolder);
    if (_path.empty() || start == std::string::npos)
        return {};
    const size_t from = start + ResourcesFolder.size();
    const size_t dot = _path.rfind('.');
    // "content/Resources/Chunks/Tower_Middle_01.json" gives "Chunks/Tower_Middle_01". A last dot
    // before `from` belongs to a folder name, not to an extension, so the path is then kept to its
    // end.
    const size_t end = dot == std::string::npos || dot < from ? _path.size() : dot;
    return _path.substr(from, end - from);
}

std::shared_ptr<const Engine::Prefab> TemplateLink::Load() const
{
    const std::string path = ResourcePath();
    if (path.empty())
        return nullptr;
    return Engine::Resources::Load<Engine::Prefab>(path);
}

void CheckFloorTemplate(const Engine::Prefab& prefab)
{
    const Engine::Content::TreeData& tree = prefab.Data();
    const Engine::ComponentType* controller =
        Engine::ComponentRegistry::Find(std::type_index(typeid(Game::PatternController)));
    // Only the first root's own components count, so a PatternController on a child does not help.
    // A tree without roots skips the loop and fails below.
    if (!tree.roots.empty())
        for (const Engine::Content::ComponentData& component :
             tree.nodes[static_cast<size_t>(tree.roots.front())].components)
            if (component.type == controller)
                return;
    Engine::Content::Fail("'" + prefab.AssetPath() + "' is not a chunk template: its root has no PatternController");
}

std::string TemplateLink::GetName() const
{
    const size_t slash = _path.rfind('/');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = _path.rfind('.');
    // For "v1.2/Tower" the last dot lies before the name starts, so the result is "Tower".
    const size_t end = dot == std::string::npos || dot < from ? _path.size() : dot;
    return _path.substr(from, end - from);
}

} // namespace Game::Configs

namespace Engine
{

void FieldCodec<Game::Configs::TemplateLink>::Read(const Json& json, Game::Configs::TemplateLink& out)
{
    Content::CheckRecordKeys(json, {"_path"}, "TemplateLink");
    // Filled and checked apart from `out`, which therefore keeps its old value when a check fails.
    Game::Configs::TemplateLink link;
    Content::ReadRecordField(json, "_path", link._path);
    Content::At("_path", [&] {
        if (!link.HasName())
            Content::Fail("names no chunk template (the path is empty or missing)");
        const std::string path = link.ResourcePath();
        if (path.empty())
            Content::Fail("'" + link._path + "' is not below a Resources folder");
        if (!Resources::Exists(path))
            Content::Fail("no chunk template at '" + link._path + "'");
        try
        {
            // Loaded here so a file that is no template fails with this field, not when a level is built.
            (void)Resources::Load<Prefab>(path);
        }
        catch (const std::exception& e)
        {
            Content::Fail("'" + link._path + "' is not a chunk template: " + e.what());
        }
    });
    out = std::move(link);
}

void FieldCodec<Game::Configs::TemplateLink>::Write(Json& json, const Game::Configs::TemplateLink& value)
{
    json = Json::object();
    json["_path"] = value._path;
}

} // namespace Engine
