#include "Sdk/Orbik.h"

#include "Engine/Content/ContentLimits.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Prefs/Prefs.h"
#include "Sdk/OrbikOverlay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

using Engine::Log;

namespace
{

// The SDK's own save key: -1 (or absent) unanswered, 0 declined or withdrawn, 1 accepted.
constexpr const char* kConsentKey = "OrbikGdprConsent";

struct FileCloser
{
    void operator()(std::FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};

struct OrbikState
{
    OrbikSettings settings;
    double sinceStart = 0.0;
    bool initialized = false;
    bool bannerShown = false;
    Engine::Json config = Engine::Json::object();
    bool configLoaded = false;

    Orbik::Overlay overlay = Orbik::Overlay::None;
    std::string overlayPlace;
    double overlayLeft = 0.0;
    std::function<void()> interstitialClosed;
    std::function<void(bool)> rewardedClosed;

    std::vector<Engine::OrderedJson> tracked;
    std::vector<Engine::Json> adverts;
    int ratePopups = 0;
    std::unique_ptr<std::FILE, FileCloser> analytics;
    bool analyticsFailed = false;
    // Lines held back while the saved state they describe is not yet committed.
    std::string analyticsPending;
    // A frame loop drives the SDK (its service is running): lines wait for the frame's end.
    bool frameLoop = false;

    // Writes the held lines, flushed so a crash loses no event already released.
    void FlushAnalytics()
    {
        if (!analytics || analyticsPending.empty())
            return;
        std::fwrite(analyticsPending.data(), 1, analyticsPending.size(), analytics.get());
        std::fflush(analytics.get());
        analyticsPending.clear();
    }

    // Events tracked while the game tears down still reach the log.
    ~OrbikState() { FlushAnalytics(); }
};

// Opens the log for appending. A crash mid-write can leave the last line torn: the next event then starts
// on a line of its own instead of being glued onto it.
std::FILE* OpenAnalyticsLog(const std::filesystem::path& file)
{
    std::FILE* f = std::fopen(file.c_str(), "a+");
    if (!f)
        return std::fopen(file.c_str(), "a"); // a file we may append to but not read
    if (std::fseek(f, -1, SEEK_END) == 0)
    {
        const int last = std::fgetc(f);
        std::fseek(f, 0, SEEK_END);
        if (last != EOF && last != '\n')
        {
            std::fputc('\n', f);
            std::fflush(f);
        }
    }
    return f;
}

OrbikState& Sdk()
{
    // Immortal: callbacks may still reach it while statics are torn down at exit.
    static OrbikState* state = new OrbikState();
    return *state;
}

// Deeper records are refused whole. Copying, comparing and printing a JSON value recurse once per
// level, so a downloaded record nested thousands of levels deep would overflow the stack.
constexpr size_t kMaxRecordDepth = 64;

enum class ParseResult
{
    Object,
    NotAnObject,
    TooDeep,
};

// Parses (comments allowed) and measures the nesting before anything copies or compares the value.
ParseResult ParseRecord(std::istream& in, Engine::Json& out)
{
    Engine::Json doc = Engine::Json::parse(in, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object())
        return ParseResult::NotAnObject;
    if (!Engine::Content::DepthProblem(doc, kMaxRecordDepth).empty())
        return ParseResult::TooDeep;
    out = std::move(doc);
    return ParseResult::Object;
}

Engine::Json ReadJsonFile(const std::filesystem::path& file, const char* what)
{
    std::ifstream in(file);
    if (!in)
    {
        Log::Error("Orbik: cannot read the {} '{}'", what, file.string());
        return Engine::Json::object();
    }
    Engine::Json doc;
    switch (ParseRecord(in, doc))
    {
        case ParseResult::Object:
            return doc;
        case ParseResult::TooDeep:
            Log::Error("Orbik: the {} '{}' nests values deeper than {} levels; it is ignored", what, file.string(),
                       kMaxRecordDepth);
            break;
        case ParseResult::NotAnObject:
            Log::Error("Orbik: the {} '{}' is not a JSON object; it is ignored", what, file.string());
            break;
    }
    return Engine::Json::object();
}

void LoadConfig()
{
    OrbikState& s = Sdk();
    Engine::Json merged = Engine::Json::object();
    if (!s.settings.defaultConfigAsset.empty())
    {
        std::filesystem::path file = Engine::Resources::FileOf(s.settings.defaultConfigAsset);
        merged = ReadJsonFile(file, "default configuration");
    }
    if (!s.settings.remoteConfigFile.empty())
    {
        // The downloaded record wins member by member; the game checks kinds when it reads them.
        Engine::Json remote = ReadJsonFile(s.settings.remoteConfigFile, "remote configuration");
        for (auto it = remote.begin(); it != remote.end(); ++it)
            merged[it.key()] = it.value();
    }
    s.config = std::move(merged);
    s.configLoaded = true;
}

void FlushAnalytics()
{
    Sdk().FlushAnalytics();
}

// Lines keep their members in the order written: frame, call, name, params.
void Track(const char* call, const std::string* name, Engine::Json params)
{
    OrbikState& s = Sdk();
    Engine::OrderedJson line = Engine::OrderedJson::object();
    line["frame"] = Engine::Time::FrameCount();
    line["call"] = call;
    if (name)
        line["name"] = *name;
    line["params"] = Engine::OrderedJson(params);
    if (!s.settings.analyticsFile.empty() && !s.analytics && !s.analyticsFailed)
    {
        std::error_code ec;
        std::filesystem::create_directories(s.settings.analyticsFile.parent_path(), ec);
        s.analytics.reset(OpenAnalyticsLog(s.settings.analyticsFile));
        if (!s.analytics)
        {
            s.analyticsFailed = true;
            Log::Error("Orbik: cannot open the analytics log '{}'; events stay in memory",
                       s.settings.analyticsFile.string());
        }
    }
    if (s.analytics)
    {
        s.analyticsPending += line.dump();
        s.analyticsPending.push_back('\n');
        // Within the frame loop an event reaches the log only after the frame's preferences are
        // committed, whichever was written first, so a crash in between cannot leave the log
        // claiming coins or items the device never kept.
        if (!s.frameLoop)
            FlushAnalytics();
    }
    s.tracked.push_back(std::move(line));
}

int StoredConsent()
{
    return Engine::Prefs::GetInt(kConsentKey, -1);
}

void CloseCurrent(bool finished)
{
    OrbikState& s = Sdk();
    Orbik::Overlay was = s.overlay;
    s.overlay = Orbik::Overlay::None;
    s.overlayLeft = 0.0;
    s.overlayPlace.clear();
    // Callbacks may open the next overlay, so they run after the state is cleared.
    if (was == Orbik::Overlay::Interstitial)
    {
        auto callback = std::move(s.interstitialClosed);
        s.interstitialClosed = nullptr;
        if (callback)
            callback();
    }
    else if (was == Orbik::Overlay::Rewarded)
    {
        auto callback = std::move(s.rewardedClosed);
        s.rewardedClosed = nullptr;
        bool earned = finished && s.settings.adsMode == AdsMode::Watch;
        if (callback)
            callback(earned);
    }
}

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

} // namespace

bool ParseAdsMode(const std::string& text, AdsMode& mode)
{
    if (text == "watch")
        mode = AdsMode::Watch;
    else if (text == "close-early")
        mode = AdsMode::CloseEarly;
    else if (text == "unavailable")
        mode = AdsMode::Unavailable;
    else
        return false;
    return true;
}

const char* AdsModeName(AdsMode mode)
{
    switch (mode)
    {
        case AdsMode::Watch:
            return "watch";
        case AdsMode::CloseEarly:
            return "close-early";
        case AdsMode::Unavailable:
            return "unavailable";
    }
    return "watch";
}

OrbikRegistration OrbikRegistration::FromEnvironment(const std::filesystem::path& configFile)
{
    return FromEnvironment(OrbikSettingsFile::Read(configFile).registration);
}

OrbikRegistration OrbikRegistration::FromEnvironment(const OrbikRegistration& fromFile)
{
    OrbikRegistration r;
    r.androidAppKey = EnvOr("SPIRE_ORBIK_ANDROID_APP_KEY", fromFile.androidAppKey);
    r.androidAppSecret = EnvOr("SPIRE_ORBIK_ANDROID_APP_SECRET", fromFile.androidAppSecret);
    r.iosAppKey = EnvOr("SPIRE_ORBIK_IOS_APP_KEY", fromFile.iosAppKey);
    r.iosAppSecret = EnvOr("SPIRE_ORBIK_IOS_APP_SECRET", fromFile.iosAppSecret);
    r.crossPromoKey = EnvOr("SPIRE_ORBIK_CROSS_PROMO_KEY", fromFile.crossPromoKey);
    return r;
}

OrbikSettingsFile OrbikSettingsFile::Read(const std::filesystem::path& file)
{
    OrbikSettingsFile out;
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec))
        return out;
    std::ifstream in(file);
    Engine::Json doc;
    switch (in ? ParseRecord(in, doc) : ParseResult::NotAnObject)
    {
        case ParseResult::Object:
            break;
        case ParseResult::TooDeep:
            // The values themselves may be secret: name the file only.
            Log::Error("Orbik: the settings file '{}' nests values deeper than {} levels; it is ignored", file.string(),
                       kMaxRecordDepth);
            return out;
        case ParseResult::NotAnObject:
            Log::Error("Orbik: the settings file '{}' is not a JSON object; it is ignored", file.string());
            return out;
    }
    const std::pair<const char*, std::string*> strings[] = {
        {"androidAppKey", &out.registration.androidAppKey}, {"androidAppSecret", &out.registration.androidAppSecret},
        {"iosAppKey", &out.registration.iosAppKey},         {"iosAppSecret", &out.registration.iosAppSecret},
        {"crossPromoKey", &out.registration.crossPromoKey},
    };
    for (auto it = doc.begin(); it != doc.end(); ++it)
    {
        const std::string& key = it.key();
        const Engine::Json& value = it.value();
        if (key.starts_with("//"))
            continue;
        if (key == "gdprApplicable")
        {
            if (value.is_boolean())
                out.gdprApplicable = value.get<bool>();
            else
                Log::Warning("Orbik: '{}' key 'gdprApplicable' must be true or false, not a JSON {}; it is ignored",
                             file.string(), value.type_name());
            continue;
        }
        const auto field =
            std::find_if(std::begin(strings), std::end(strings), [&](const auto& entry) { return key == entry.first; });
        if (field == std::end(strings))
            Log::Warning("Orbik: '{}' has the unknown key '{}'; it is ignored", file.string(), key);
        else if (!value.is_string())
            Log::Warning("Orbik: '{}' key '{}' must be a string, not a JSON {}; it is ignored", file.string(), key,
                         value.type_name());
        else
            *field->second = value.get<std::string>();
    }
    return out;
}

bool OrbikRegistration::Complete() const
{
    return !androidAppKey.empty() && !androidAppSecret.empty() && !iosAppKey.empty() && !iosAppSecret.empty();
}

void Orbik::Configure(OrbikSettings settings)
{
    OrbikState& s = Sdk();
    s.settings = std::move(settings);
    s.sinceStart = 0.0;
    s.initialized = s.settings.startupSeconds <= 0.0;
    s.bannerShown = false;
    s.config = Engine::Json::object();
    s.configLoaded = false;
    s.overlay = Overlay::None;
    s.overlayPlace.clear();
    s.overlayLeft = 0.0;
    s.interstitialClosed = nullptr;
    s.rewardedClosed = nullptr;
    s.tracked.clear();
    s.adverts.clear();
    s.ratePopups = 0;
    FlushAnalytics();
    s.analytics.reset();
    s.analyticsPending.clear();
    s.analyticsFailed = false;
}

const OrbikSettings& Orbik::Settings()
{
    return Sdk().settings;
}

void Orbik::SetAdsMode(AdsMode mode)
{
    Sdk().settings.adsMode = mode;
}

void Orbik::Update(double unscaledDeltaSeconds)
{
    OrbikState& s = Sdk();
    if (!s.initialized)
    {
        s.sinceStart += unscaledDeltaSeconds;
        if (s.sinceStart >= s.settings.startupSeconds)
        {
            s.initialized = true;
            Log::Info("Orbik initialised (registration {})", s.settings.registration.Complete() ? "set" : "not set");
        }
    }
    if (s.overlay == Overlay::Interstitial || s.overlay == Overlay::Rewarded)
    {
        s.overlayLeft -= unscaledDeltaSeconds;
        // A close-early network gives up half way through the video.
        bool closesEarly = s.overlay == Overlay::Rewarded && s.settings.adsMode == AdsMode::CloseEarly &&
                           s.overlayLeft <= s.settings.rewardedSeconds * 0.5;
        if (s.overlayLeft <= 0.0 || closesEarly)
            CloseCurrent(!closesEarly);
    }
}

bool Orbik::isInitialized()
{
    return Sdk().initialized;
}

const Engine::Json& Orbik::gameConfig()
{
    if (!Sdk().configLoaded)
        LoadConfig();
    return Sdk().config;
}

void Orbik::RefreshGameConfig()
{
    LoadConfig();
}

void Orbik::showBanner()
{
    Sdk().bannerShown = true;
}

void Orbik::hideBanner()
{
    Sdk().bannerShown = false;
}

bool Orbik::IsBannerShown()
{
    return Sdk().bannerShown;
}

void Orbik::showInterstitial(const std::string& place, std::function<void()> onClose)
{
    OrbikState& s = Sdk();
    s.adverts.push_back({{"call", "showInterstitial"}, {"place", place}});
    if (s.overlay != Overlay::None)
    {
        // One advert at a time: the request is dropped, but a caller's callback still runs.
        if (onClose)
            onClose();
        return;
    }
    s.overlay = Overlay::Interstitial;
    s.overlayPlace = place;
    s.overlayLeft = s.settings.interstitialSeconds;
    s.interstitialClosed = std::move(onClose);
}

bool Orbik::isRewardedAvailable(const std::string& place)
{
    (void)place;
    const OrbikState& s = Sdk();
    return s.initialized && s.settings.adsMode != AdsMode::Unavailable && s.overlay == Overlay::None;
}

void Orbik::showRewarded(const std::string& place, std::function<void(bool)> onClose)
{
    OrbikState& s = Sdk();
    s.adverts.push_back({{"call", "showRewarded"}, {"place", place}});
    if (!isRewardedAvailable(place))
    {
        // The network has nothing to show: the video "closes" at once without a reward.
        if (onClose)
            onClose(false);
        return;
    }
    s.overlay = Overlay::Rewarded;
    s.overlayPlace = place;
    s.overlayLeft = s.settings.rewardedSeconds;
    s.rewardedClosed = std::move(onClose);
}

void Orbik::trackLevelStarted(int level)
{
    Track("trackLevelStarted", nullptr, {level});
}

void Orbik::trackLevelCompleted(int level, int score)
{
    Track("trackLevelCompleted", nullptr, {level, score});
}

void Orbik::trackLevelFailed(const std::string& tag, int level, int score, const std::string& extra)
{
    Track("trackLevelFailed", nullptr, {tag, level, score, extra});
}

void Orbik::trackEvent(const std::string& name, Engine::Json params)
{
    if (!params.is_array())
        params = Engine::Json::array({std::move(params)});
    Track("trackEvent", &name, std::move(params));
}

void Orbik::trackScreen(const std::string& screen)
{
    Track("trackScreen", nullptr, {screen});
}

void Orbik::showCustomRateAppPopup()
{
    OrbikState& s = Sdk();
    ++s.ratePopups;
    if (s.overlay == Overlay::None)
    {
        s.overlay = Overlay::RatePopup;
        s.overlayLeft = 0.0; // stays until the player closes it
    }
}

bool Orbik::isGdprApplicable()
{
    return Sdk().settings.gdprApplicable;
}

void Orbik::revokeGdprConsent()
{
    Engine::Prefs::SetInt(kConsentKey, 0);
    Engine::Prefs::Save();
}

bool Orbik::IsConsentPending()
{
    return isGdprApplicable() && StoredConsent() < 0;
}

bool Orbik::HasConsent()
{
    return !isGdprApplicable() || StoredConsent() == 1;
}

void Orbik::AnswerConsent(bool accepted)
{
    Engine::Prefs::SetInt(kConsentKey, accepted ? 1 : 0);
    Engine::Prefs::Save();
}

std::string Orbik::appVersion()
{
    return Sdk().settings.appVersion;
}

int Orbik::testSegment()
{
    return Sdk().settings.testSegment;
}

Orbik::Overlay Orbik::CurrentOverlay()
{
    return Sdk().overlay;
}

const std::string& Orbik::CurrentPlace()
{
    return Sdk().overlayPlace;
}

double Orbik::OverlaySecondsLeft()
{
    return Sdk().overlayLeft;
}

void Orbik::CloseOverlay()
{
    OrbikState& s = Sdk();
    if (s.overlay == Overlay::RatePopup)
    {
        s.overlay = Overlay::None;
        return;
    }
    if (s.overlay != Overlay::None)
        CloseCurrent(false);
}

const std::vector<Engine::OrderedJson>& Orbik::TrackedCalls()
{
    return Sdk().tracked;
}

const std::vector<Engine::Json>& Orbik::AdvertCalls()
{
    return Sdk().adverts;
}

int Orbik::RatePopupsShown()
{
    return Sdk().ratePopups;
}

namespace
{
// Drives the SDK's clock from the frame loop, in real time.
class OrbikService : public Engine::EngineService
{
  public:
    OrbikService()
    {
        Sdk().frameLoop = true;
        OrbikOverlay::Forget();
        // Every scene load (each level attempt) sees the remote record as a new download would.
        _sceneLoaded = Engine::SceneManager::SceneLoaded().AddListener([](Engine::Scene&) {
            if (Sdk().configLoaded)
                Orbik::RefreshGameConfig();
        });
    }
    ~OrbikService() override
    {
        Engine::SceneManager::SceneLoaded().Remove(_sceneLoaded);
        FlushAnalytics();
        Sdk().frameLoop = false;
    }
    void FrameStart() override
    {
        Orbik::Update(Engine::Time::UnscaledDeltaTime());
        // Nothing is drawn until the SDK has something to show.
        if (Orbik::IsBannerShown() || Orbik::CurrentOverlay() != Orbik::Overlay::None)
            OrbikOverlay::Ensure();
    }
    // After the frame's preferences are committed.
    void Render() override { FlushAnalytics(); }
    // The application commits the preferences before it tells the services.
    void OnPause(bool) override { FlushAnalytics(); }
    void OnShutdown() override
    {
        Engine::Prefs::Save();
        FlushAnalytics();
        Sdk().analytics.reset();
    }
    int Order() const override { return Engine::ServiceOrder::Game; }

  private:
    Engine::EventToken _sceneLoaded;
};
} // namespace

SPIRE_ENGINE_SERVICE(OrbikService, [](const Engine::ApplicationOptions&) -> std::unique_ptr<Engine::EngineService> {
    return std::make_unique<OrbikService>();
});
