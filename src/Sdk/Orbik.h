#pragma once

#include "Engine/Content/Json.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// How the simulated advert network answers.
enum class AdsMode
{
    Watch,       // every video is available and watched to the end
    CloseEarly,  // every video is available and closed before the reward
    Unavailable, // no video is ever ready
};

/// Parses "watch", "close-early", "unavailable"; false for anything else.
bool ParseAdsMode(const std::string& text, AdsMode& mode);
const char* AdsModeName(AdsMode mode);

/// The publisher's registration values. Settings, never built in, never logged.
struct OrbikRegistration
{
    std::string androidAppKey;
    std::string androidAppSecret;
    std::string iosAppKey;
    std::string iosAppSecret;
    std::string crossPromoKey;

    /// Reads SPIRE_ORBIK_ANDROID_APP_KEY, SPIRE_ORBIK_ANDROID_APP_SECRET, SPIRE_ORBIK_IOS_APP_KEY,
    /// SPIRE_ORBIK_IOS_APP_SECRET and SPIRE_ORBIK_CROSS_PROMO_KEY, then fills what is still empty
    /// from `configFile` (a JSON object with the same names in lower camel case) when it exists.
    static OrbikRegistration FromEnvironment(const std::filesystem::path& configFile);
    /// The same, filling what the environment leaves empty from values already read from the file.
    static OrbikRegistration FromEnvironment(const OrbikRegistration& fromFile);
    bool Complete() const;
};

/// The publisher settings file (DATA_DIR/orbik.json): a JSON object with the registration values
/// (strings, under the lower camel case names) and "gdprApplicable" (true or false). A member of
/// the wrong kind, or one this build does not know, is logged with the file and the key (never the
/// value: it may be a secret) and ignored; a file that is not a JSON object is ignored whole.
struct OrbikSettingsFile
{
    OrbikRegistration registration;
    std::optional<bool> gdprApplicable;

    /// Nothing for an empty path or a missing file.
    static OrbikSettingsFile Read(const std::filesystem::path& file);
};

struct OrbikSettings
{
    /// Real seconds the simulated start-up takes before isInitialized() turns true.
    double startupSeconds = 0.6;
    AdsMode adsMode = AdsMode::Watch;
    /// Asset that holds the local default configuration record.
    std::string defaultConfigAsset = "Configs/default_orbik_configs";
    /// Stands in for the downloaded record; empty: the local defaults only.
    std::filesystem::path remoteConfigFile;
    /// Every track call is appended here as one JSON line; empty keeps them in memory only.
    std::filesystem::path analyticsFile;
    /// Whether the privacy-consent rules apply to this player (not by default).
    bool gdprApplicable = false;
    /// Real seconds an interstitial and a rewarded video stay on screen.
    double interstitialSeconds = 3.0;
    double rewardedSeconds = 2.0;
    std::string appVersion = "1.0.0";
    /// Remote-configuration test segment; 0 is the control group.
    int testSegment = 0;
    OrbikRegistration registration;
};

/// Our stand-in for the publisher SDK: adverts, analytics transport, the remote configuration
/// record, the rating flow and privacy consent. Process-wide and main-thread only; it advances in
/// real time, so it keeps working while the game is paused or slowed.
class Orbik
{
  public:
    /// What the SDK is showing over the game.
    enum class Overlay
    {
        None,
        Interstitial,
        Rewarded,
        RatePopup,
    };

    /// Starts the SDK afresh with these settings (drops overlays, callbacks and recorded calls).
    static void Configure(OrbikSettings settings);
    static const OrbikSettings& Settings();
    static void SetAdsMode(AdsMode mode);
    /// Advances start-up and overlays; the engine service calls it once per frame.
    static void Update(double unscaledDeltaSeconds);

    static bool isInitialized();

    /// The current remote configuration record: the local default overlaid member by member with
    /// the remote file. Read again by RefreshGameConfig (as a new download would be).
    static const Engine::Json& gameConfig();
    static void RefreshGameConfig();

    static void showBanner();
    static void hideBanner();
    static bool IsBannerShown();

    /// Returns at once; the overlay stays for a few real seconds, then `onClose` runs.
    static void showInterstitial(const std::string& place, std::function<void()> onClose = {});
    static bool isRewardedAvailable(const std::string& place);
    /// `onClose` runs exactly once, when the video closes: true only if it was watched to the end.
    static void showRewarded(const std::string& place, std::function<void(bool)> onClose);

    static void trackLevelStarted(int level);
    static void trackLevelCompleted(int level, int score);
    static void trackLevelFailed(const std::string& tag, int level, int score, const std::string& extra);
    /// `params` is a JSON array of the event's parameters in order.
    static void trackEvent(const std::string& name, Engine::Json params);
    static void trackScreen(const std::string& screen);

    static void showCustomRateAppPopup();

    static bool isGdprApplicable();
    static void revokeGdprConsent();
    /// True while the consent question waits for the player's answer.
    static bool IsConsentPending();
    static bool HasConsent();
    static void AnswerConsent(bool accepted);

    static std::string appVersion();
    static int testSegment();

    // The overlay the window draws and the player (or the bot) answers.
    static Overlay CurrentOverlay();
    static const std::string& CurrentPlace();
    /// Real seconds the current overlay has left.
    static double OverlaySecondsLeft();
    /// The player closes the overlay now: a rewarded video closed this way earns nothing.
    static void CloseOverlay();

    /// Every track call since Configure, as written to the analytics file (members in order).
    static const std::vector<Engine::OrderedJson>& TrackedCalls();
    /// Every advert request since Configure: {"call", "place"}.
    static const std::vector<Engine::Json>& AdvertCalls();
    static int RatePopupsShown();
};
