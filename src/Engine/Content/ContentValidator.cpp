#include "Engine/Content/ContentValidator.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"

#include <map>

namespace Engine
{
namespace
{
struct AssetTypeEntry
{
    std::string typeName;
    AssetTypes::Validator validator;
};

std::map<std::string, AssetTypeEntry, std::less<>>& Table()
{
    static std::map<std::string, AssetTypeEntry, std::less<>> table;
    return table;
}

std::vector<std::string>& Duplicates()
{
    static std::vector<std::string> duplicates;
    return duplicates;
}

void RegisterBuiltIns()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& table = Table();
    // Code-side registrations made before this keep their pattern.
    table.try_emplace("Scenes/", AssetTypeEntry{"Scene", [](std::string_view p) { Resources::Load<SceneAsset>(p); }});
    table.try_emplace("Prefabs/", AssetTypeEntry{"Prefab", [](std::string_view p) { Resources::Load<Prefab>(p); }});
    table.try_emplace("Chunks/", AssetTypeEntry{"Prefab", [](std::string_view p) { Resources::Load<Prefab>(p); }});
}

const AssetTypeEntry* FindEntry(std::string_view assetPath)
{
    RegisterBuiltIns();
    auto& table = Table();
    if (auto it = table.find(assetPath); it != table.end())
        return &it->second;
    const AssetTypeEntry* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [pattern, entry] : table)
    {
        if (pattern.ends_with('/') && assetPath.starts_with(pattern) && pattern.size() > bestLength)
        {
            best = &entry;
            bestLength = pattern.size();
        }
    }
    return best;
}
} // namespace

void AssetTypes::Register(std::string pattern, std::string typeName, Validator validator)
{
    auto [it, added] = Table().try_emplace(pattern, AssetTypeEntry{typeName, std::move(validator)});
    if (!added)
        Duplicates().push_back(pattern + " (" + it->second.typeName + " and " + typeName + ")");
}

std::string AssetTypes::TypeNameFor(std::string_view assetPath)
{
    const AssetTypeEntry* entry = FindEntry(assetPath);
    return entry ? entry->typeName : std::string();
}

const AssetTypes::Validator* AssetTypes::Find(std::string_view assetPath)
{
    const AssetTypeEntry* entry = FindEntry(assetPath);
    return entry ? &entry->validator : nullptr;
}

std::vector<ContentError> ValidateContent(const std::filesystem::path& root)
{
    std::vector<ContentError> errors;
    const std::filesystem::path previousRoot = Resources::Root();
    Resources::SetRoot(root);
    Resources::ClearCache();

    for (const std::string& name : ComponentRegistry::Duplicates())
        errors.emplace_back("(code)", name, "component type registered twice; the second registration is ignored");

    for (const std::string& pattern : Duplicates())
        errors.emplace_back("(code)", pattern, "asset pattern registered twice; the second registration is ignored");

    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec))
        errors.emplace_back(root.string(), "", "content root is not a folder");
    for (const std::string& path : Resources::ListAssets(""))
    {
        const std::string file = path + ".json";
        const AssetTypes::Validator* validator = AssetTypes::Find(path);
        if (!validator)
        {
            errors.emplace_back(file, "", "no asset type registered for this file");
            continue;
        }
        try
        {
            (*validator)(path);
        }
        catch (const ContentError& e)
        {
            errors.push_back(e);
        }
        catch (const std::exception& e)
        {
            errors.emplace_back(file, "", e.what());
        }
    }

    Resources::ClearCache();
    Resources::SetRoot(previousRoot);
    return errors;
}

} // namespace Engine
