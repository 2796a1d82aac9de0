#pragma once

// Small catalogues written inline, read with the same codecs as the content files (but without the
// load-time checks, so a test can also build a catalogue that shipped content could not hold).

#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/Resources.h"
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/Prefs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CatalogueTest
{

template <class T> std::shared_ptr<const T> Parse(std::string_view text)
{
    auto value = std::make_shared<T>();
    Engine::FieldCodec<T>::Read(Engine::Json::parse(text, nullptr, true, true), *value);
    return value;
}

/// Pistols 0, 1, 2 (levels 1-3), automates 3, 4, 5 (levels 1-3), shotguns 6, 7 (levels 1-2).
/// 2 and 5 are premium. Default 0.
inline constexpr std::string_view kWeapons = R"({
  "_skinInfos": [
    {"_id": 0, "_gunType": 0, "_name": "Pistol", "_gunLevel": 1, "_icon": "crosshair"},
    {"_id": 1, "_gunType": 0, "_name": "Heavy Pistol", "_gunLevel": 2},
    {"_id": 2, "_gunType": 0, "_name": "Magnum", "_gunLevel": 3, "_isPremium": true},
    {"_id": 3, "_gunType": 1, "_name": "SMG", "_gunLevel": 1},
    {"_id": 4, "_gunType": 1, "_name": "Rifle", "_gunLevel": 2},
    {"_id": 5, "_gunType": 1, "_name": "Machine Gun", "_gunLevel": 3, "_isPremium": true},
    {"_id": 6, "_gunType": 2, "_name": "Shotgun", "_gunLevel": 1},
    {"_id": 7, "_gunType": 2, "_name": "Double Barrel", "_gunLevel": 2}
  ],
  "_defaultSkinId": 0,
  "_rewardOrder": [3, 6]
})";

/// Heads 100, 101; bodies 7 (an id that is not 200-ish on purpose), 200; legs 300. Defaults 100,
/// 200, 300.
inline constexpr std::string_view kCharacters = R"({
  "_skinInfos": [
    {"_id": 100, "_name": "Rookie Face", "_mesh": "HumanHead", "_type": 0},
    {"_id": 101, "_name": "Camo Mask", "_mesh": "HumanHead", "_type": 0},
    {"_id": 7, "_name": "Camo Jacket", "_mesh": "HumanChest", "_type": 1,
     "_uiMaskedMaterial": {"color": "#102030"}},
    {"_id": 200, "_name": "Rookie Shirt", "_mesh": "HumanChest", "_type": 1},
    {"_id": 300, "_name": "Rookie Pants", "_mesh": "HumanPelvis", "_type": 2}
  ],
  "_defaultHeadId": 100,
  "_defaultBodyId": 200,
  "_defaultLegsId": 300
})";

inline constexpr std::string_view kHelicopters = R"({
  "_skinInfos": [
    {"_id": 0, "_name": "Classic", "_material": {"color": "#E8E8E8"}, "_icon": "star"},
    {"_id": 1, "_name": "Rescue", "_material": {"color": "#D03A2F"}, "_icon": "heart"}
  ],
  "_defaultSkinId": 0
})";

inline constexpr std::string_view kBombs = R"({
  "_bombInfos": [
    {"_id": 0, "_name": "Grenade", "_explosionForce": 800, "_explosionRadius": 4},
    {"_id": 1, "_name": "C4", "_explosionForce": 1500, "_explosionRadius": 6}
  ],
  "_defaultBombId": 1
})";

/// Fresh in-memory preferences for its lifetime: a fresh installation.
class ScopedPrefs
{
  public:
    ScopedPrefs() { Engine::Prefs::SetStore(std::make_unique<Engine::MemoryPrefsStore>()); }
    ~ScopedPrefs() { Engine::Prefs::SetStore(nullptr); }
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;
};

/// Points the resources at `root` for its lifetime, then back at the shipped content.
class ScopedContentRoot
{
  public:
    explicit ScopedContentRoot(const std::filesystem::path& root)
    {
        Engine::Resources::SetRoot(root);
        Engine::Resources::ClearCache();
    }
    ~ScopedContentRoot()
    {
        Engine::Resources::SetRoot(SPIRE_CONTENT_DIR);
        Engine::Resources::ClearCache();
    }
    ScopedContentRoot(const ScopedContentRoot&) = delete;
    ScopedContentRoot& operator=(const ScopedContentRoot&) = delete;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

inline std::vector<int> Ids(const std::optional<std::vector<int>>& ids)
{
    return ids ? *ids : std::vector<int>{};
}

} // namespace CatalogueTest
