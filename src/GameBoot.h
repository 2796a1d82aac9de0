#pragma once

#include "Sdk/Orbik.h"

#include <filesystem>
#include <optional>
#include <string>

/// Process-wide set-up before the first scene: the SDK stand-in with this run's settings, and the
/// remote configuration read through it.
struct GameBootOptions
{
    AdsMode ads = AdsMode::Watch;
    /// Stands in for the downloaded remote configuration; empty: the local defaults.
    std::filesystem::path remoteConfigFile;
    /// analytics.jsonl and the publisher settings (orbik.json) live here; empty keeps analytics in
    /// memory.
    std::filesystem::path dataDir;
    /// Real seconds the SDK takes to start.
    double sdkStartupSeconds = 0.6;
    /// Seeds the shared random generator; empty: seeded from Engine::Clock, so every launch
    /// chooses its first recipe and chunks afresh.
    std::optional<int> seed;
};

class GameBoot
{
  public:
    /// Reads the publisher settings (environment, then DATA_DIR/orbik.json: registration keys and
    /// "gdprApplicable"), configures the SDK and installs it as the remote configuration source.
    /// Also seeds the shared random generator once (options.seed, else the clock).
    static void Configure(const GameBootOptions& options);
    /// The seed the last Configure gave the shared random generator.
    static int Seed();
    /// A seed from the wall clock's microseconds, folded into 32 bits.
    static int ClockSeed();
};
