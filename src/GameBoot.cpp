#include "GameBoot.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Game/Configs/JsonRemoteConfigSource.h"
#include "RemoteConfigWrapper.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
int bootSeed = 0;

// Whether the consent rules apply is a publishing setting: SPIRE_GDPR_APPLICABLE=1, or
// "gdprApplicable": true in DATA_DIR/orbik.json. Off by default.
bool GdprApplicable(const OrbikSettingsFile& file)
{
    if (const char* env = std::getenv("SPIRE_GDPR_APPLICABLE"); env && *env)
        return std::string(env) == "1" || std::string(env) == "true";
    return file.gdprApplicable.value_or(false);
}
} // namespace

int GameBoot::ClockSeed()
{
    // Microseconds, so two launches within one second still differ; both halves of the 64-bit
    // count are folded in so the seed keeps changing once the low half wraps.
    double micros = std::floor(Engine::Clock::Now() * 1e6);
    if (!std::isfinite(micros) || std::fabs(micros) >= 9.0e18)
        micros = 0.0; // an injected clock far outside any real date
    const auto count = static_cast<std::uint64_t>(static_cast<std::int64_t>(micros));
    const auto folded = static_cast<std::uint32_t>(count ^ (count >> 32));
    return static_cast<int>(folded);
}

int GameBoot::Seed()
{
    return bootSeed;
}

void GameBoot::Configure(const GameBootOptions& options)
{
    // The recipe and the chunks of a new level are drawn before the level generator reseeds the
    // shared generator, so without this every launch would build the same first level.
    bootSeed = options.seed ? *options.seed : ClockSeed();
    Engine::Random::InitState(bootSeed);
    Engine::Log::Info("Random seed {}", bootSeed);

    OrbikSettings settings;
    settings.adsMode = options.ads;
    settings.remoteConfigFile = options.remoteConfigFile;
    settings.startupSeconds = options.sdkStartupSeconds;
    if (!options.dataDir.empty())
        settings.analyticsFile = options.dataDir / "analytics.jsonl";
    // One reading of the publisher settings file, so each of its problems is logged once.
    const OrbikSettingsFile file =
        OrbikSettingsFile::Read(options.dataDir.empty() ? std::filesystem::path() : options.dataDir / "orbik.json");
    settings.gdprApplicable = GdprApplicable(file);
    settings.registration = OrbikRegistration::FromEnvironment(file.registration);
    Orbik::Configure(std::move(settings));

    RemoteConfigWrapper::Reset();
    RemoteConfigWrapper::SetSource(std::make_unique<Game::Configs::JsonRemoteConfigSource>(
        []() -> const Engine::Json& { return Orbik::gameConfig(); },
        []() -> const Game::Configs::OrbikGameConfig& { return RemoteConfigWrapper::LocalConfig(); }));
}
