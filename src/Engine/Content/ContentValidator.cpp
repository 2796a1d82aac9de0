/*
 * Validates a content folder by running, for every asset found, the validator registered for its
 * path, and collects the problems instead of stopping at the first. Patterns, duplicate reports
 * and required paths live in function-local tables that registration calls fill beforehand.
 * ValidateContent points the shared Resources root at the folder being checked and restores it at
 * the end, clearing the cache on both sides, so other code should not load assets meanwhile.
 */
#include "Engine/Content/ContentValidator.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"

#include <cassert>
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

// Created on first use, so registering also works during static initialisation.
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

std::map<std::string, std::string, std::less<>>& RequiredPaths()
{
    static std::map<std::string, std::string, std::less<>> required;
    return required;
}

// Runs at the first lookup. Registering "Scenes/" or "Prefabs/" after that is reported as a
// duplicate.
void RegisterBuiltIns()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& table = Table();
    // The engine's own layout (SceneManager loads scenes from Scenes/). Folders of the game's
    // content are registered by the game. Code-side registrations made before this keep their pattern.
    table.try_emplace("Scenes/", AssetTypeEntry{"Scene", [](std::string_view p) { Resources::Load<SceneAsset>(p); }});
    table.try_emplace("Prefabs/", AssetTypeEntry{"Prefab", [](std::string_view p) { Resources::Load<Prefab>(p); }});
}

const AssetTypeEntry* FindEntry(std::string_view assetPath)
{
    RegisterBuiltIns();
    auto& table = Table();
    // A pattern equal to the full path wins over every folder pattern.
    if (auto it = table.find(assetPath); it != table.end())
        return &it->second;
    const AssetTypeEntry* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [pattern, entry] : table)
    {
        // The longest matching folder wins: for "Prefabs/UI/Button", "Prefabs/UI/" (11 characters)
        // beats "Prefabs/" (8). A pattern without the final slash matches by equality alone.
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
    // The first registration stays in force; the duplicate entry names both types so that
    // ValidateContent can report the clash.
    auto [it, added] = Table().try_emplace(pattern, AssetTypeEntry{typeName, std::move(validator)});
    if (!added)
        Duplicates().push_back(pattern + " (" + it->second.typeName + " and " + typeName + ")");
}

void AssetTypes::Require(std::string assetPath, std::string neededFor)
{
    // Normalised first, so different spellings of one path share an entry.
    std::string key = Resources::NormalizePath(assetPath);
    assert(Resources::NameProblem(key).empty() && "a required asset is named like any asset path");
    auto [it, added] = RequiredPaths().try_emplace(std::move(key), neededFor);
    // Different reasons for the same asset are joined: "menu" and then "pause" give "menu; pause".
    if (!added && it->second != neededFor)
        it->second += "; " + neededFor;
}

std::vector<std::pair<std::string, std::string>> AssetTypes::RequiredAssets()
{
    return {RequiredPaths().begin(), RequiredPaths().end()};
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

std::vector<ContentError> ValidateContent(const std::filesystem::path& root, ValidationScope scope)
{
    std::vector<ContentError> errors;
    // Held by value, so it still has the old root after SetRoot.
    const std::filesystem::path previousRoot = Resources::Root();
    Resources::SetRoot(root);
    // Assets cached under the previous root must not stand in for files of this one.
    Resources::ClearCache();

    // Registration clashes belong to no asset file, so "(code)" takes the place of the file name.
    for (const std::string& name : ComponentRegistry::Duplicates())
        errors.emplace_back("(code)", name, "component type registered twice; the second registration is ignored");

    for (const std::string& pattern : Duplicates())
        errors.emplace_back("(code)", pattern, "asset pattern registered twice; the second registration is ignored");

    // With an error_code, a root that cannot be examined gives false instead of throwing.
    std::error_code ec;
    const bool isFolder = std::filesystem::is_directory(root, ec);
    if (!isFolder)
        errors.emplace_back(root.string(), "", "content root is not a folder");
    const std::vector<std::string> assets = isFolder ? Resources::ListAssets("") : std::vector<std::string>();
    // A game started on an empty folder fails at its first load: that is not "content OK".
    if (isFolder && assets.empty())
        errors.emplace_back(root.string(), "", "no content: the folder holds no .json asset");
    for (const std::string& path : assets)
    {
        const std::string file = path + ".json";
        const AssetTypes::Validator* validator = AssetTypes::Find(path);
        // A file that no pattern covers is an error in itself, which exposes a misspelled or
        // unregistered folder.
        if (!validator)
        {
            errors.emplace_back(file, "", "no asset type registered for this file");
            continue;
        }
        // Each asset has its own try block, so one failure does not hide problems in the assets
        // after it.
        try
        {
            (*validator)(path);
        }
        catch (const ContentError& e)
        {
            // Kept as thrown, with its own file and field. This handler must precede the
            // std::exception one, which would also catch it.
            errors.push_back(e);
        }
        catch (const std::exception& e)
        {
            // Other exceptions name no file, so the asset being validated is used.
            errors.emplace_back(file, "", e.what());
        }
    }

    // A missing root was reported once already; every required asset would repeat it.
    if (scope == ValidationScope::Complete && isFolder)
        for (const auto& [path, neededFor] : RequiredPaths())
            if (!Resources::Exists(path))
                errors.emplace_back(path + ".json", "", "required asset is missing (" + neededFor + ")");

    // Clears what validation loaded, so that it is not served once the old root is back.
    Resources::ClearCache();
    Resources::SetRoot(previousRoot);
    return errors;
}

} // namespace Engine
