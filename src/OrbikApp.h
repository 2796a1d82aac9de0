#pragma once

#include "Sdk/Orbik.h"

/// Advert placements of this game and its SDK registration values.
class OrbikApp
{
  public:
    static constexpr const char* AD_INTERSTITIAL_LEVEL_COMPLETED = "ad_interstitial_level_completed";
    static constexpr const char* AD_INTERSTITIAL_LEVEL_FAILED = "ad_interstitial_level_failed";
    static constexpr const char* AD_VIDEO_REVIVE = "ad_rewarded_revive";
    static constexpr const char* AD_VIDEO_SKIPLEVEL = "ad_rewarded_skiplevel";
    static constexpr const char* AD_VIDEO_MAINMENU_BOOSTER_SHIELD = "ad_rewarded_booster_mainmenu_shield";
    static constexpr const char* AD_VIDEO_MAINMENU_BOOSTER_WEAPON = "ad_rewarded_booster_mainmenu_weapon";
    static constexpr const char* AD_VIDEO_WINSCREEN_X3 = "ad_rewarded_winscreen_x3";
    static constexpr const char* AD_VIDEO_WINSCREEN_CHEST = "ad_rewarded_winscreen_chest";
    static constexpr const char* AD_VIDEO_WINSCREEN_GET_CLOTHES = "ad_rewarded_winscreen_get_clothes";

    /// The publisher's keys are settings of whoever publishes the build: read from the environment
    /// or `DATA_DIR/orbik.json`, never compiled in.
    static OrbikRegistration Registration(const std::filesystem::path& dataDir)
    {
        return OrbikRegistration::FromEnvironment(dataDir.empty() ? std::filesystem::path() : dataDir / "orbik.json");
    }
};
