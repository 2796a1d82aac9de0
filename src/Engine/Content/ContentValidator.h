#pragma once

#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentMacros.h"
#include "Engine/Content/Resources.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// Loads every .json under `root` and returns every error found (one per bad file): Scenes/ as
/// scenes, Prefabs/ and Chunks/ as prefabs (which builds each once in a scratch scene, so every
/// component field is checked against its type), any other file with the record type registered
/// for it by SPIRE_ASSET. A file no registration claims is an error. The content root and the cache
/// are restored/cleared afterwards.
std::vector<ContentError> ValidateContent(const std::filesystem::path& root);

/// Record types by asset path, for the validator.
class AssetTypes
{
  public:
    /// Loads the asset at the given path as the registered type; throws ContentError.
    using Validator = std::function<void(std::string_view assetPath)>;

    /// `pattern` is an exact asset path ("Configs/ShootModeConfig") or a folder ending in "/"
    /// ("Configs/Levels/"). An exact match wins over folders; the longest folder wins among them.
    /// A pattern registered twice keeps the first; the validator reports the second.
    static void Register(std::string pattern, std::string typeName, Validator validator);
    /// The registered type name for an asset path, or empty.
    static std::string TypeNameFor(std::string_view assetPath);
    static const Validator* Find(std::string_view assetPath);
};

template <class T> struct AssetTypeRegistrar
{
    AssetTypeRegistrar(const char* pattern, const char* typeName)
    {
        AssetTypes::Register(pattern, typeName, [](std::string_view path) { Resources::Load<T>(path); });
    }
};

} // namespace Engine

/// Registers the record type of an asset (or of every asset in a folder, pattern ending in "/") so
/// that the content validator checks it: SPIRE_ASSET(Game::Configs::ShootModeConfig,
/// "Configs/ShootModeConfig"). Use in a .cpp that sees the record's SPIRE_RECORD.
#define SPIRE_ASSET(Type, pattern)                                                                                     \
    static const ::Engine::AssetTypeRegistrar<Type> SPIRE_DETAIL_UNIQUE(spireAssetRegistrar)(pattern, #Type);
