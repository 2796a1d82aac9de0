// The spire executable: parses the command line, then validates content or runs the game.
#include "Autoplay/Bot.h"
#include "Autoplay/StateHash.h"
#include "CommandLine.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Debug/Notice.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Platform/Window.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Render/Screenshot.h"
#include "Game/RunReport.h"
#include "GameBoot.h"
#include "Recorder.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace
{
using Engine::Log;

// Set by SIGINT or SIGTERM; the frame loop looks at it between frames.
volatile std::sig_atomic_t g_stopSignal = 0;
/// --levels: the run stops once this many levels have ended (0: no limit).
int g_levelsToRun = 0;
/// --record: the video being made; a recording that fails ends the run. Owned by the application.
App::Recorder* g_recorder = nullptr;

void OnStopSignal(int signal)
{
    g_stopSignal = signal;
}

// Installed before anything starts SDL, which then leaves these signals to us instead of turning
// them into a quit event that would end the run like a closed window (exit 0).
void CatchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Only the first one waits for the frame to end: a second takes the default way out, for a
    // run that no longer gets there.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const char* SignalName(int signal)
{
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

int ValidateContent(const std::filesystem::path& root)
{
    std::vector<Engine::ContentError> errors = Engine::ValidateContent(root);
    for (const Engine::ContentError& e : errors)
        std::cerr << e.what() << "\n";
    if (errors.empty())
    {
        std::cout << "content OK: " << root.string() << "\n";
        return 0;
    }
    std::cerr << errors.size() << " content error(s) in " << root.string() << "\n";
    return 1;
}

// A seeded run reads the wall clock nowhere: its "now" starts at a moment of the seed's own and
// moves with the engine's real time, which a fixed frame time makes the same in every run.
void PinClockToSeed(int seed)
{
    const double start = 1.6e9 + static_cast<double>(static_cast<std::uint32_t>(seed) % 100000u) * 1000.0;
    Engine::Clock::SetSource([start] { return start + Engine::Time::RealTimeAsDouble(); });
}

Autoplay::BotOptions BotOptionsFor(const App::CommandLine& cl)
{
    Autoplay::BotOptions bot;
    bot.skill = cl.autoplay.value_or(App::kDefaultAutoplaySkill);
    bot.policy.acceptOffers = cl.autoplayOffers == "accept";
    bot.policy.lose = cl.autoplayLose == "revive" ? Autoplay::LoseChoice::Revive
                      : cl.autoplayLose == "skip" ? Autoplay::LoseChoice::Skip
                                                  : Autoplay::LoseChoice::Restart;
    // Apart from the game's stream, yet fixed by the same seed (the clock's, without --seed).
    bot.seed = static_cast<std::uint32_t>(GameBoot::Seed()) ^ 0xB07B07B0u;
    return bot;
}

nlohmann::ordered_json LevelsPlayed()
{
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& level : Game::RunReport::EndedLevels())
    {
        nlohmann::ordered_json l;
        l["number"] = level.number;
        l["result"] = level.won ? "won" : level.skipped ? "skipped" : "lost";
        l["chunks"] = level.chunks;
        l["recipe"] = level.recipe;
        l["difficulty"] = level.difficulty;
        l["frames"] = level.frames;
        l["shots"] = level.stats.shots;
        l["misses"] = level.stats.misses;
        l["kills"] = level.stats.kills;
        l["headshots"] = level.stats.headshots;
        l["explosions"] = level.stats.explosions;
        l["coins"] = level.stats.coins;
        levels.push_back(std::move(l));
    }
    return levels;
}

bool WriteSummary(const std::string& file, const Engine::Application& app, double wallSeconds)
{
    nlohmann::ordered_json s;
    s["frames"] = app.FramesRun();
    s["gameTime"] = Engine::Time::GameTimeAsDouble();
    s["realTime"] = Engine::Time::RealTimeAsDouble();
    s["scene"] = Engine::SceneManager::ActiveScene().Name();
    nlohmann::ordered_json loads = nlohmann::ordered_json::array();
    for (const auto& l : app.SceneLoads())
        loads.push_back({{"scene", l.scene}, {"frame", l.frame}, {"realTime", l.realTime}});
    s["sceneLoads"] = loads;
    s["frameMs"] = {{"p50", app.FrameMsPercentile(50)}, {"p99", app.FrameMsPercentile(99)}, {"max", app.FrameMsMax()}};
    if (const auto& level = Game::RunReport::LastGeneratedLevel())
    {
        nlohmann::ordered_json l;
        l["number"] = level->number;
        l["chunks"] = level->chunks;
        l["roof"] = level->roof;
        l["countFloors"] = level->countFloors;
        l["levelHeight"] = level->levelHeight;
        l["seed"] = level->seed;
        l["recipe"] = level->recipe;
        l["difficulty"] = level->difficulty;
        s["level"] = l;
    }
    nlohmann::ordered_json ended = nlohmann::ordered_json::array();
    for (const auto& level : Game::RunReport::EndedLevels())
        ended.push_back({{"number", level.number}, {"result", level.won ? "won" : "lost"}});
    s["levelsEnded"] = ended;
    s["levels"] = LevelsPlayed();
    if (const auto* hashes = app.GetService<Autoplay::StateHashRecorder>())
        s["stateHashes"] = hashes->Hashes();
    s["wallSeconds"] = wallSeconds;
    std::ofstream out(file);
    out << s.dump(2) << "\n";
    if (!out)
    {
        Log::Error("Could not write the summary to '{}'", file);
        return false;
    }
    return true;
}

// Everything after the command line: the checks that need no engine, then the run itself.
int Play(const App::CommandLine& cl)
{
    std::filesystem::path contentRoot =
        cl.content.empty() ? std::filesystem::path(SPIRE_CONTENT_DIR) : std::filesystem::path(cl.content);
    if (cl.validateContent)
        return ValidateContent(contentRoot);

    if (!Engine::Resources::CheckName(cl.scene, "--scene"))
        return App::ExitBadCommandLine;

    // Files written at the end are checked now: a run of an hour should not end in "could not write".
    for (const auto& [option, file] : {std::pair{"--summary", &cl.summary}, std::pair{"--screenshot", &cl.screenshot},
                                       std::pair{"--record", &cl.record}})
    {
        if (file->empty())
            continue;
        if (std::string problem = App::OutputFileProblem(*file); !problem.empty())
        {
            std::cerr << "spire: " << option << " '" << *file << "': " << problem << "\n";
            return App::ExitBadCommandLine;
        }
    }

    if (std::string problem = App::Recorder::SizeProblem(cl.width, cl.height); !cl.record.empty() && !problem.empty())
    {
        std::cerr << "spire: --record: " << problem << "\n";
        return App::ExitBadCommandLine;
    }

    if (!cl.script.empty())
    {
        // A broken script is a mistake worth stopping for, not a run without input.
        try
        {
            Engine::ScriptedInput::LoadFile(cl.script);
        }
        catch (const std::exception& e)
        {
            std::cerr << e.what() << "\n";
            return App::ExitBadCommandLine;
        }
    }

    // Last, as it makes the folder: a folder asked for by name must hold the saves; the default
    // one may fall back to memory.
    std::string dataDir = cl.dataDir.empty() ? App::DefaultDataDir() : cl.dataDir;
    std::string dataDirProblem = App::DataDirProblem(dataDir);
    if (!dataDirProblem.empty() && !cl.dataDir.empty())
    {
        std::cerr << "spire: --data-dir '" << cl.dataDir << "' cannot hold the saves: it " << dataDirProblem << "\n";
        return App::ExitBadCommandLine;
    }

    if (cl.headless)
    {
        // Nothing may go looking for a display or a sound card.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    std::unique_ptr<App::Recorder> recorder;
    if (!cl.record.empty())
    {
        std::string problem;
        recorder = App::Recorder::Start(cl.record, cl.width, cl.height, problem);
        if (!recorder)
        {
            std::cerr << "spire: --record '" << cl.record << "': " << problem << "\n";
            return App::ExitFailed;
        }
    }

    const auto wallStart = std::chrono::steady_clock::now();
    Engine::ApplicationOptions options;
    options.headless = cl.headless;
    // A recording draws every frame itself.
    options.offscreen = cl.headless && cl.renderEveryFrame && !recorder;
    if (options.offscreen)
        Log::Info("Headless, drawing every frame offscreen (--render-every-frame)");
    // Headless runs are reproducible: fixed frames. A window follows the wall clock unless told.
    options.fixedDelta = cl.fixedDt > 0.0 ? cl.fixedDt : (cl.headless ? 1.0 / 60.0 : 0.0);
    options.contentRoot = contentRoot;
    options.dataDir = dataDirProblem.empty() ? dataDir : std::string(); // empty: in memory
    options.startScene = cl.scene;
    options.targetFrameRate = cl.fps;
    options.width = cl.width;
    options.height = cl.height;
    options.scriptPath = cl.script;
    options.screenshotPath = cl.screenshot;
    options.screenshotFrame = cl.atFrame > 0 ? cl.atFrame : 1;
    int frames = cl.frames;
    // A headless screenshot run ends once the picture is taken, unless asked to go on.
    if (cl.headless && !cl.screenshot.empty() && frames == 0)
        frames = options.screenshotFrame;

    int code = App::ExitDone;
    {
        Engine::Application app(options);
        if (recorder)
            g_recorder = &static_cast<App::Recorder&>(app.AddService(std::move(recorder)));
        if (!dataDirProblem.empty())
            Engine::Notice::Post("Progress will not be saved this time: the data folder '" + dataDir + "' " +
                                 dataDirProblem);
        if (cl.seed)
            PinClockToSeed(*cl.seed);
        if (!cl.summary.empty())
            app.AddService(std::make_unique<Autoplay::StateHashRecorder>());
        GameBootOptions boot;
        boot.seed = cl.seed;
        ParseAdsMode(cl.ads, boot.ads); // already checked by the parser
        boot.remoteConfigFile = cl.remoteConfig;
        boot.dataDir = options.dataDir;
        GameBoot::Configure(boot);
        if (cl.autoplay)
            app.AddService(std::make_unique<Autoplay::Bot>(BotOptionsFor(cl)));
        if (!cl.headless && !Engine::Window::Main())
        {
            Log::Error("No window could be opened (no display?); run with --headless to play without one");
            return App::ExitFailed;
        }
        if (!app.Boot())
        {
            const std::string path = Engine::SceneManager::ScenePath(cl.scene);
            if (!Engine::Resources::Exists(path))
            {
                Log::Error("--scene: there is no scene '{}' (no file {})", cl.scene,
                           Engine::Resources::FileOf(path).string());
                return App::ExitBadCommandLine;
            }
            Log::Error("Could not start: scene '{}' did not load", cl.scene);
            return App::ExitFailed;
        }
        if (cl.headless && frames == 0 && cl.levels <= 0)
            Log::Info("Running until interrupted (Ctrl+C or SIGTERM): no --frames, --levels or --screenshot to end "
                      "the run");
        g_levelsToRun = cl.levels;
        app.Run(frames, [] {
            return g_stopSignal != 0 || (g_recorder && g_recorder->Failed()) ||
                   (g_levelsToRun > 0 && static_cast<int>(Game::RunReport::EndedLevels().size()) >= g_levelsToRun);
        });
        if (cl.levels > 0)
            Log::Info("{} of {} level(s) ended", Game::RunReport::EndedLevels().size(), cl.levels);
        if (g_recorder && !g_recorder->Finish())
            code = App::ExitFailed;
        const int stopSignal = g_stopSignal;
        if (stopSignal != 0)
            Log::Info("Stopped by {} after frame {}; {}", SignalName(stopSignal), app.FramesRun(),
                      Engine::Prefs::IsPersistent() ? "progress saved" : "progress was kept in memory only");
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!cl.summary.empty() && !WriteSummary(cl.summary, app, wall))
            code = App::ExitFailed;
        if (!cl.screenshot.empty() && Engine::Screenshot::Written() == 0)
        {
            if (stopSignal != 0)
                Log::Warning("No screenshot was written to '{}': the run was stopped before frame {}", cl.screenshot,
                             options.screenshotFrame);
            else
            {
                Log::Error("No screenshot was written to '{}' (the run ended before frame {}, or drawing failed)",
                           cl.screenshot, options.screenshotFrame);
                code = App::ExitFailed;
            }
        }
        // The shell's convention for a process stopped by a signal, after a clean stop.
        if (stopSignal != 0)
            code = 128 + stopSignal;
    }
    return code;
}
} // namespace

int main(int argc, char** argv)
{
    CatchStopSignals();
    App::CommandLine cl;
    if (auto exitCode = App::ParseCommandLine(argc, argv, cl))
        return *exitCode;
    try
    {
        return Play(cl);
    }
    catch (const std::exception& e)
    {
        Log::Error("spire stopped: {}", e.what());
        return App::ExitFailed;
    }
}
