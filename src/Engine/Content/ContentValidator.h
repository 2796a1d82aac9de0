#pragma once

#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentMacros.h"
#include "Engine/Content/Resources.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

/// What ValidateContent checks besides each file on its own.
enum class ValidationScope
{
    /// `root` is the whole content of the game: every asset registered with AssetTypes::Require
    /// must be there too.
    Complete,
    /// `root` holds only part of the content (a test's scratch folder): each file is checked, the
    /// required assets are not.
    PartialTree,
};

/// Loads every .json under `root` and returns every error found (one per bad file): Scenes/ as
/// scenes, Prefabs/ as prefabs (which builds each once in a scratch scene, so every component
/// field is checked against its type), any other file with the type the code registered for its
/// path (SPIRE_ASSET; the game registers its own folders). A file no registration claims is an
/// error; so are a root that is missing or holds no asset, and (Complete) a required asset that
/// is missing. The content root and the cache are restored/cleared afterwards.
std::vector<ContentError> ValidateContent(const std::filesystem::path& root,
                                          ValidationScope scope = ValidationScope::Complete);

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
    /// An asset the game cannot run without ("Scenes/GameplayScene"): ValidateContent reports it
    /// when it is missing. `neededFor` says why, for the message ("the level scene"). Registering
    /// a path again adds its reason.
    static void Require(std::string assetPath, std::string neededFor);
    /// The required assets and why, sorted by path.
    static std::vector<std::pair<std::string, std::string>> RequiredAssets();
    static const Validator* Find(std::string_view assetPath);
};

template <class T> struct AssetTypeRegistrar
{
    AssetTypeRegistrar(const char* pattern, const char* typeName)
    {
        AssetTypes::Register(pattern, typeName, [](std::string_view path) { Resources::Load<T>(path); });
    }
};

struct RequiredAssetRegistrar
{
    RequiredAssetRegistrar(const char* assetPath, const char* neededFor) { AssetTypes::Require(assetPath, neededFor); }
};

} // namespace Engine

/// Registers the record type of an asset (or of every asset in a folder, pattern ending in "/") so
/// that the content validator checks it: SPIRE_ASSET(Game::Configs::ShootModeConfig,
/// "Configs/ShootModeConfig"). Use in a .cpp that sees the record's SPIRE_RECORD.
#define SPIRE_ASSET(Type, pattern)                                                                                     \
    static const ::Engine::AssetTypeRegistrar<Type> SPIRE_DETAIL_UNIQUE(spireAssetRegistrar)(pattern, #Type);

/// Tells the content validator that the game needs this asset (see AssetTypes::Require):
/// SPIRE_REQUIRED_ASSET("Scenes/GameplayScene", "the level scene"). Use in a .cpp of the game.
#define SPIRE_REQUIRED_ASSET(assetPath, neededFor)                                                                     \
    static const ::Engine::RequiredAssetRegistrar SPIRE_DETAIL_UNIQUE(spireRequiredAsset)(assetPath, neededFor);
