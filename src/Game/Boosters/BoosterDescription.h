#pragma once

#include "Engine/Content/Record.h"
#include "Game/Boosters/BoosterType.h"
#include "Game/Configs/CatalogueChecks.h"
#include "Generic/GameEvent.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine
{
class Prefab;
}

namespace Game::Boosters
{

/// One booster as the offer screen shows it ("Configs/Boosters/*"). `_activeTimeInSeconds` is
/// the shield's: how long it stays up after it blocks a volley.
struct BoosterDescription
{
    static constexpr std::string_view Folder = "Configs/Boosters";

    BoosterType type = BoosterType::Shield;
    /// A sprite of the UI atlas.
    std::string _icon;
    /// "\n" (backslash, n) stands for a line break.
    std::string name;
    std::shared_ptr<const Engine::Prefab> buyMenuTemplatePrefab;
    float _activeTimeInSeconds = 0.4f;

    BoosterType Type() const { return type; }
    const std::string& Icon() const { return _icon; }
    /// The name with its "\n" pairs turned into line breaks.
    std::string Name() const;
    float ActiveTimeInSeconds() const { return _activeTimeInSeconds; }

    /// Throws Engine::FieldError for an unknown type, an icon the atlas lacks or a shield time
    /// that is not positive.
    void Validate() const;
};
SPIRE_RECORD(BoosterDescription, type, _icon, name, buyMenuTemplatePrefab, _activeTimeInSeconds)

/// Tells the level bar to show the shield count again.
class ShouldUpdateShieldsLabelEvent final : public Generic::GameEvent
{
};

} // namespace Game::Boosters

SPIRE_VALIDATED_ASSET_LOADER(Game::Boosters::BoosterDescription)
