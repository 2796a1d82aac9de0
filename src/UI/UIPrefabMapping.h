#pragma once

#include "Engine/Content/Record.h"
#include "UI/UIScreens.h"

#include <memory>
#include <string_view>
#include <vector>

namespace UI
{

/// The template a screen is built from.
struct SinglePrefabMapping
{
    UIScreens type = UIScreens::LevelBar;
    /// Null until the screen's template exists.
    std::shared_ptr<const Engine::Prefab> prefab;
};
SPIRE_RECORD(SinglePrefabMapping, type, prefab)

/// Screen templates by identifier. Loaded at boot and handed to ScreenManager::SetMapping.
struct UIPrefabMapping
{
    static constexpr std::string_view ResourcePath = "Configs/UiPrefabMapping";

    std::vector<SinglePrefabMapping> mapping;
};
SPIRE_RECORD(UIPrefabMapping, mapping)

} // namespace UI
