#pragma once

#include "Engine/Content/Record.h"

#include <memory>
#include <string>

namespace Engine
{
class Prefab;
}

namespace Game::Configs
{

/// A chunk template named by its full asset path ("content/Resources/Chunks/Tower_Middle_01.json").
struct TemplateLink
{
    std::string _path;

    /// The template at the part of the path after the first "/Resources/" up to the last "."; null
    /// for an empty path or one without "/Resources/".
    std::shared_ptr<const Engine::Prefab> Load() const;
    /// The file name without its extension ("Tower_Middle_01").
    std::string GetName() const;
    bool HasName() const { return !_path.empty(); }
    /// The resource path Load uses; empty when there is none.
    std::string ResourcePath() const;
};

/// Fails (Content::Fail) unless `prefab` can be built as a floor: a PatternController on its root.
void CheckFloorTemplate(const Engine::Prefab& prefab);

} // namespace Game::Configs

namespace Engine
{
// Besides reading the record, checks that the link names a template that exists and loads as a
// prefab (an empty or missing "_path" names none), so a broken link is reported with the
// catalogue's file and field. Whether the template must be a floor is the recipe's to check.
template <> struct FieldCodec<Game::Configs::TemplateLink>
{
    static void Read(const Json& json, Game::Configs::TemplateLink& out);
    static void Write(Json& json, const Game::Configs::TemplateLink& value);
};
} // namespace Engine
