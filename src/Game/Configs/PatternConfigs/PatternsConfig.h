#pragma once

#include "Engine/Content/FieldCodec.h"
#include "Game/Configs/LevelFeaturesSettings.h"

#include <memory>
#include <vector>

namespace Engine
{
class Prefab;
}

namespace Game::Configs::PatternConfigs
{

class RandomPatternsConfig;
class AnyOfPatternsConfig;
class TutorialPatternsConfig;

using TemplateList = std::vector<std::shared_ptr<const Engine::Prefab>>;

/// Turns a recipe into its chunk templates: floors from the bottom up, the roof last.
class PatternsConfigVisitor
{
  public:
    virtual ~PatternsConfigVisitor() = default;
    virtual TemplateList Visit(const RandomPatternsConfig& config) = 0;
    virtual TemplateList Visit(const AnyOfPatternsConfig& config) = 0;
    virtual TemplateList Visit(const TutorialPatternsConfig& config) = 0;
};

/// A level recipe: which chunk templates a level is built from.
///
/// In content a recipe is an object with a "type" ("RandomPatternsConfig", "AnyOfPatternsConfig",
/// "TutorialPatternsConfig") and that type's fields, either inline in a catalogue or as its own
/// file under Configs/Patterns/ referenced with "asset:Configs/Patterns/...".
class PatternsConfig
{
  public:
    virtual ~PatternsConfig() = default;
    /// The recipe's feature switches; a new default set unless the recipe carries its own.
    virtual LevelFeaturesSettings GetLevelFeaturesSettings() const { return LevelFeaturesSettings{}; }
    virtual TemplateList Accept(PatternsConfigVisitor& visitor) const = 0;
    /// The "type" name used in content.
    virtual const char* TypeName() const = 0;

    /// Reads a recipe object by its "type"; fails naming the field on bad content.
    static std::shared_ptr<const PatternsConfig> Read(const Engine::Json& json);
};

} // namespace Game::Configs::PatternConfigs

namespace Engine
{

template <> struct AssetLoader<Game::Configs::PatternConfigs::PatternsConfig>
{
    static std::shared_ptr<const Game::Configs::PatternConfigs::PatternsConfig> Load(const AssetSource& source);
};

/// An inline recipe object or an "asset:" reference to a recipe file.
template <> struct FieldCodec<std::shared_ptr<const Game::Configs::PatternConfigs::PatternsConfig>>
{
    static void Read(const Json& json, std::shared_ptr<const Game::Configs::PatternConfigs::PatternsConfig>& out);
    static void Write(Json& json, const std::shared_ptr<const Game::Configs::PatternConfigs::PatternsConfig>& value);
};

} // namespace Engine
