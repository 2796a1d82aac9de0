#include "Game/Configs/TemplateLink.h"

#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"

namespace Game::Configs
{

namespace
{
constexpr std::string_view ResourcesFolder = "/Resources/";
}

std::string TemplateLink::ResourcePath() const
{
    const size_t start = _path.find(ResourcesFolder);
    if (_path.empty() || start == std::string::npos)
        return {};
    const size_t from = start + ResourcesFolder.size();
    const size_t dot = _path.rfind('.');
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

std::string TemplateLink::GetName() const
{
    const size_t slash = _path.rfind('/');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = _path.rfind('.');
    const size_t end = dot == std::string::npos || dot < from ? _path.size() : dot;
    return _path.substr(from, end - from);
}

} // namespace Game::Configs

namespace Engine
{

void FieldCodec<Game::Configs::TemplateLink>::Read(const Json& json, Game::Configs::TemplateLink& out)
{
    Content::CheckRecordKeys(json, {"_path"}, "TemplateLink");
    Game::Configs::TemplateLink link;
    Content::ReadRecordField(json, "_path", link._path);
    if (link.HasName())
    {
        const std::string path = link.ResourcePath();
        Content::At("_path", [&] {
            if (path.empty())
                Content::Fail("'" + link._path + "' is not below a Resources folder");
            if (!Resources::Exists(path))
                Content::Fail("no chunk template at '" + link._path + "'");
        });
    }
    out = std::move(link);
}

void FieldCodec<Game::Configs::TemplateLink>::Write(Json& json, const Game::Configs::TemplateLink& value)
{
    json = Json::object();
    json["_path"] = value._path;
}

} // namespace Engine
