#include "GameBoot.h"

#include "Game/Configs/JsonRemoteConfigSource.h"
#include "OrbikApp.h"
#include "RemoteConfigWrapper.h"

#include <cstdlib>
#include <fstream>

namespace
{
// Whether the consent rules apply is a publishing setting: SPIRE_GDPR_APPLICABLE=1, or
// "gdprApplicable": true in DATA_DIR/orbik.json. Off by default.
bool GdprApplicable(const std::filesystem::path& dataDir)
{
    if (const char* env = std::getenv("SPIRE_GDPR_APPLICABLE"); env && *env)
        return std::string(env) == "1" || std::string(env) == "true";
    if (dataDir.empty())
        return false;
    const std::filesystem::path file = dataDir / "orbik.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return false;
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
    return doc.is_object() && doc.value("gdprApplicable", false);
}
} // namespace

void GameBoot::Configure(const GameBootOptions& options)
{
    OrbikSettings settings;
    settings.adsMode = options.ads;
    settings.remoteConfigFile = options.remoteConfigFile;
    settings.startupSeconds = options.sdkStartupSeconds;
    if (!options.dataDir.empty())
        settings.analyticsFile = options.dataDir / "analytics.jsonl";
    settings.gdprApplicable = GdprApplicable(options.dataDir);
    settings.registration = OrbikApp::Registration(options.dataDir);
    Orbik::Configure(std::move(settings));

    RemoteConfigWrapper::Reset();
    RemoteConfigWrapper::SetSource(std::make_unique<Game::Configs::JsonRemoteConfigSource>(
        []() -> const nlohmann::json& { return Orbik::gameConfig(); },
        []() -> const Game::Configs::OrbikGameConfig& { return RemoteConfigWrapper::LocalConfig(); }));
}
