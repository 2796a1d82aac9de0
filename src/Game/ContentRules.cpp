// What the content validator knows about the game's own content: the folder of chunk templates, the
// outfit screen's tab pictures and the assets the game cannot start without (a missing one is a
// validation error, not a failure at the first level).
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Content/TreeData.h"
#include "Engine/UI/SpriteAtlas.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Explosive.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Game/Tutorials/Tutorial.h"
#include "LoadingController.h"
#include "UI/UIPrefabMapping.h"

#include <string>
#include <string_view>
#include <typeindex>

namespace
{
// Registration happens as a side effect of initialising a constant: the lambda at the bottom gives
// AssetTypes the paths that must exist and two path rules, each with a callback. A callback loads
// the asset as an Engine::Prefab and walks its TreeData, comparing component fields with what the
// game code expects of them. The two checks share no state. They return quietly when the rule
// holds and throw Engine::ContentError, naming a file and a field path, at the first breach, so
// later breaches in the same asset stay unreported until that one is cured.
constexpr std::string_view kOutfitScreenTemplate = "Prefabs/Screens/CharactersScreen";

// A chunk's tutorial trigger must point at what it teaches: an enemy for "TAP TO SHOOT", an
// explosive for "TAP TO EXPLODE". Without one the tutorial would freeze the game over nothing.
void CheckTutorials(const Engine::Prefab& chunk)
{
    using namespace Engine::Content;
    const TreeData& tree = chunk.Data();
    for (size_t n = 0; n < tree.nodes.size(); ++n)
        for (const ComponentData& component : tree.nodes[n].components)
        {
            // The exact C++ type is compared, so a component type derived from Tutorial is not
            // examined, unlike the target test below, which climbs base types.
            if (component.type->Type() != std::type_index(typeid(Game::Tutorial)))
                continue;
            // KillEnemy stands in when the data has no integer tutorialType, so a tutorial that
            // leaves the field out is still checked, and for a character target.
            int type = static_cast<int>(Game::TutorialType::KillEnemy);
            const FieldValue* target = nullptr;
            for (const FieldValue& field : component.fields)
            {
                if (field.field->Name() == "tutorialType" && field.value.is_number_integer())
                    type = field.value.get<int>();
                if (field.field->Name() == "targetObject")
                    target = &field;
            }
            // This kind leaves before the target is looked at, so it may omit targetObject.
            if (type == static_cast<int>(Game::TutorialType::Hostage))
                continue;
            // With no target field there is no origin to take a file from, so the error names the
            // first origin's file, or the asset path when the tree has no origins.
            const std::string file = tree.origins.empty() ? tree.assetPath : tree.origins.front().file;
            // An absent field, a value that is not a string and an empty string are one error. The
            // order matters: the pointer and is_string tests must pass before get reads the value
            // as a string.
            if (!target || !target->value.is_string() || target->value.get<std::string>().empty())
                throw Engine::ContentError(file,
                                           "children(" + tree.nodes[n].name + ").components.Tutorial.targetObject",
                                           "a tutorial needs a target (\"@Path/To/Object\")");
            // The field's own origin supplies both the node the path is resolved from and the file
            // to blame, so the path is relative to origin.rootNode and not to the node holding the
            // tutorial.
            const TreeOrigin& origin = tree.origins[static_cast<size_t>(target->origin)];
            std::string path = target->value.get<std::string>();
            // One leading '@' is dropped, so "@Path/To/Object" is searched as "Path/To/Object"; a
            // path written without it is used unchanged.
            if (!path.empty() && path.front() == '@')
                path.erase(0, 1);
            const int node = FindNode(tree, origin.rootNode, path);
            // Hostage has already left, so every value other than Explosion, even an unknown
            // integer, asks for a KillableRagdoll.
            const std::type_index wanted = type == static_cast<int>(Game::TutorialType::Explosion)
                                               ? std::type_index(typeid(Game::Explosive))
                                               : std::type_index(typeid(Game::Ragdoll::KillableRagdoll));
            bool found = false;
            // For each component on the target the loop compares its type, then its base looked up
            // by name, and so on until BaseName is empty or Find gives null. A subclass of the
            // wanted type therefore counts. Testing !found before each step also protects a match:
            // found is assigned rather than accumulated, so a later component would otherwise
            // overwrite it.
            if (node >= 0)
                for (const ComponentData& c : tree.nodes[static_cast<size_t>(node)].components)
                    for (const Engine::ComponentType* t = c.type; t && !found;
                         t = t->BaseName().empty() ? nullptr : Engine::ComponentRegistry::Find(t->BaseName()))
                        found = t->Type() == wanted;
            // A negative node also ends here, since the search above is skipped; the message then
            // tells a wrong path from an object of the wrong type.
            if (!found)
                throw Engine::ContentError(origin.file, target->path,
                                           node < 0 ? "no object '" + path + "' in the chunk"
                                           : type == static_cast<int>(Game::TutorialType::Explosion)
                                               ? "'" + path + "' is not an explosive"
                                               : "'" + path + "' is not a character to shoot");
        }
}

// Outfit parts have no pictures of their own: each cell of the outfit grid shows its tab's
// picture in the part's colour, so every tab needs a picture the atlas can draw.
void CheckOutfitTabIcons(const Engine::Prefab& screen)
{
    using namespace Engine::Content;
    const TreeData& tree = screen.Data();
    for (const NodeData& node : tree.nodes)
        for (const ComponentData& component : node.components)
        {
            // The match is by registered name, not by C++ type as in CheckTutorials, so renaming
            // the component without changing this string would make the check pass without looking
            // at anything.
            if (component.type->Name() != "CharactersScreen")
                continue;
            const FieldValue* icons = nullptr;
            // Stays 0 when _tabTypes is absent or not an array; the size test then accepts an icon
            // array of any length, though the array itself must still be there.
            size_t tabs = 0;
            for (const FieldValue& field : component.fields)
            {
                if (field.field->Name() == "_tabIcons")
                    icons = &field;
                if (field.field->Name() == "_tabTypes" && field.value.is_array())
                    tabs = field.value.size();
            }
            const std::string file = tree.origins.empty() ? tree.assetPath : tree.origins.front().file;
            // Four tab types with three icons fail, while five icons pass. Without an icons field
            // the error falls back to a fixed field path and the file chosen above.
            if (!icons || !icons->value.is_array() || icons->value.size() < tabs)
                throw Engine::ContentError(icons ? tree.origins[static_cast<size_t>(icons->origin)].file : file,
                                           icons ? icons->path : "components.CharactersScreen._tabIcons",
                                           "every tab of _tabTypes needs a picture for its grid's cells");
            // Icons beyond the number of tabs are checked too. A bad third entry is reported with
            // "[2]" after the field's path.
            for (size_t i = 0; i < icons->value.size(); ++i)
            {
                const Engine::Json& icon = icons->value[i];
                // The type test comes first so that get reads only strings; dump can print any
                // JSON value, so the message also works for an entry that is not a string.
                if (!icon.is_string() || !Engine::SpriteAtlas::IsKnown(icon.get<std::string>()))
                    throw Engine::ContentError(tree.origins[static_cast<size_t>(icons->origin)].file,
                                               icons->path + "[" + std::to_string(i) + "]",
                                               "unknown sprite " + icon.dump());
            }
        }
}

// Nothing reads this constant, hence the attribute; it exists so that its initialiser runs. The
// order against initialisers in other source files is unspecified, so AssetTypes has to accept
// calls at that stage.
[[maybe_unused]] const bool requiredAssetsRegistered = [] {
    using Engine::AssetTypes;
    AssetTypes::Require("Scenes/LoadingScene", "the scene the game starts in");
    AssetTypes::Require("Scenes/" + std::string(LoadingController::GameplayScene),
                        "the scene of every level, opened by the loading scene");
    for (std::string_view path :
         {UI::UIPrefabMapping::ResourcePath, Game::Configs::WeaponCustomizationConfig::ResourcePath,
          Game::Configs::CharacterCustomizationConfig::ResourcePath, Game::Pool::PoolConfig::ResourcePath})
        AssetTypes::Require(std::string(path), "loaded by the loading scene");
    // The level generator stacks these templates; they are plain prefabs with a few rules of their own.
    AssetTypes::Register("Chunks/", "Engine::Prefab",
                         [](std::string_view path) { CheckTutorials(*Engine::Resources::Load<Engine::Prefab>(path)); });
    AssetTypes::Register(std::string(kOutfitScreenTemplate), "Engine::Prefab", [](std::string_view path) {
        // The temporary that Load returns lives to the end of this full expression, so the prefab
        // stays loaded while the check holds references into it.
        CheckOutfitTabIcons(*Engine::Resources::Load<Engine::Prefab>(path));
    });
    AssetTypes::Require("Configs/default_orbik_configs", "the configuration the game plays with until a remote one "
                                                         "arrives");
    return true;
}();
} // namespace
