/*
 * Reads level recipes from JSON and rejects those that could not fill a level. The "type" value
 * selects the recipe class, the other fields go through that class's record codec, and a Check
 * overload then tests the result as a whole. Recipe files and inline objects share this one
 * reader. A field may also hold an asset reference, which is resolved through the resource loader
 * instead.
 */
#include "Game/Configs/PatternConfigs/PatternsConfig.h"

#include "Engine/Content/ContentValidator.h"
#include "Game/Configs/PatternConfigs/AnyOfPatternsConfig.h"
#include "Game/Configs/PatternConfigs/RandomPatternsConfig.h"
#include "Game/Configs/PatternConfigs/TutorialPatternsConfig.h"

namespace Game::Configs::PatternConfigs
{

namespace
{
// A recipe must be able to give every floor and the roof of a level: each list it draws from
// needs an entry, and every floor entry must be a chunk template (a PatternController at its
// root), so the validator reports what would otherwise fail only when the level is built.
void CheckFloors(const std::vector<TemplateLink>& links, const char* field)
{
    if (links.empty())
        throw Engine::FieldError(field, "needs at least one chunk template");
    // The index goes into the reported field, for example "_entrances[2]._path", so the faulty
    // entry can be found in a long list.
    for (size_t i = 0; i < links.size(); ++i)
        Engine::Content::At(std::string(field) + "[" + std::to_string(i) + "]._path", [&] {
            // A link that yields no template is passed over, because the link's own codec has
            // already refused such paths while the record was read.
            if (const auto floor = links[i].Load())
                CheckFloorTemplate(*floor);
        });
}

void Check(const RandomPatternsConfig& recipe)
{
    CheckFloors(recipe._entrances, "_entrances");
    CheckFloors(recipe._middlePatternsPrefabs, "_middlePatternsPrefabs");
    // Roofs only have to be present: they are not put through the floor check, so a roof may lack
    // a PatternController.
    if (recipe._roofs.empty())
        throw Engine::FieldError("_roofs", "needs at least one chunk template");
}

void Check(const TutorialPatternsConfig& recipe)
{
    CheckFloors(recipe._patternsSequence, "_patternsSequence");
    // A missing "_roof" never reaches the link's own check.
    if (!recipe._roof.HasName())
        throw Engine::FieldError("_roof._path", "names no chunk template (the path is empty or missing)");
}

void Check(const AnyOfPatternsConfig& recipe)
{
    if (recipe._prefabs.empty())
        throw Engine::FieldError("_prefabs", "needs at least one chunk template");
    for (size_t i = 0; i < recipe._prefabs.size(); ++i)
        Engine::Content::At("_prefabs[" + std::to_string(i) + "]", [&] {
            // Tested before the floor check, which takes a reference and needs a prefab to look
            // at. The floor check applies to every entry, since whichever one is drawn also serves
            // as the floors.
            if (!recipe._prefabs[i])
                Engine::Content::Fail("names no chunk template");
            CheckFloorTemplate(*recipe._prefabs[i]);
        });
}

// Fields are read before the check, which looks at the finished recipe. The overload follows from
// T, so a new recipe type needs its own Check as well as a branch in PatternsConfig::Read.
template <class T> std::shared_ptr<const PatternsConfig> ReadAs(const Engine::Json& fields)
{
    auto recipe = std::make_shared<T>();
    Engine::FieldCodec<T>::Read(fields, *recipe);
    Check(*recipe);
    return recipe;
}
} // namespace

std::shared_ptr<const PatternsConfig> PatternsConfig::Read(const Engine::Json& json)
{
    if (!json.is_object())
        Engine::Content::Fail("expected a recipe object, got " + Engine::Content::Describe(json));
    auto type = json.find("type");
    if (type == json.end() || !type->is_string())
        Engine::Content::Fail("a recipe needs a \"type\": RandomPatternsConfig, AnyOfPatternsConfig or "
                              "TutorialPatternsConfig");
    // "type" is not a field of any recipe record, so it is removed before the record is read. This
    // works on a copy because the input is const.
    Engine::Json fields = json;
    fields.erase("type");
    const std::string name = type->get<std::string>();
    if (name == "RandomPatternsConfig")
        return ReadAs<RandomPatternsConfig>(fields);
    if (name == "AnyOfPatternsConfig")
        return ReadAs<AnyOfPatternsConfig>(fields);
    if (name == "TutorialPatternsConfig")
        return ReadAs<TutorialPatternsConfig>(fields);
    Engine::Content::At("type", [&] { Engine::Content::Fail("unknown recipe type '" + name + "'"); });
    return nullptr;
}

} // namespace Game::Configs::PatternConfigs

namespace Engine
{

using Game::Configs::PatternConfigs::PatternsConfig;

std::shared_ptr<const PatternsConfig> AssetLoader<PatternsConfig>::Load(const AssetSource& source)
{
    return PatternsConfig::Read(source.json);
}

void FieldCodec<std::shared_ptr<const PatternsConfig>>::Read(const Json& json,
                                                             std::shared_ptr<const PatternsConfig>& out)
{
    // Null is accepted and means no recipe; callers of this codec have to expect an empty pointer.
    if (json.is_null())
    {
        out = nullptr;
        return;
    }
    if (json.is_string())
    {
        const std::string path = Content::ReadAssetPath(json);
        try
        {
            out = Resources::Load<PatternsConfig>(path);
        }
        catch (const std::exception& e)
        {
            // Rethrown with the asset path, so the error appears at the field holding the
            // reference and still tells what went wrong inside the referenced file.
            Content::Fail("asset '" + path + "' failed to load: " + e.what());
        }
        return;
    }
    out = PatternsConfig::Read(json);
}

void FieldCodec<std::shared_ptr<const PatternsConfig>>::Write(Json& json,
                                                              const std::shared_ptr<const PatternsConfig>& value)
{
    // A recipe that has an asset path is written back as its reference, not as its contents. The
    // path is asked for only when there is a recipe.
    const std::string path = value ? Content::AssetPathOf(value.get()) : std::string();
    if (!value)
        json = nullptr;
    else if (!path.empty())
        json = "asset:" + path;
    else
        json = Json{{"type", value->TypeName()}};
}

} // namespace Engine

SPIRE_ASSET(Game::Configs::PatternConfigs::PatternsConfig, "Configs/Patterns/")
