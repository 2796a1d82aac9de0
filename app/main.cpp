// The spire executable: parses the command line, then validates content or runs the game.
#include "CommandLine.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Screenshot.h"
#include "Game/RunReport.h"
#include "GameBoot.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace
{
using Engine::Log;

void NoteLaterFeatures(const App::CommandLine& cl)
{
    auto later = [](const char* option) {
        Log::Warning("{} is accepted but not available in this build yet; ignored", option);
    };
    if (cl.autoplay)
        later("--autoplay");
    if (cl.levels > 0)
        later("--levels");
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
        s["level"] = l;
    }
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
} // namespace

int main(int argc, char** argv)
{
    App::CommandLine cl;
    if (auto exitCode = App::ParseCommandLine(argc, argv, cl))
        return *exitCode;

    std::filesystem::path contentRoot =
        cl.content.empty() ? std::filesystem::path(SPIRE_CONTENT_DIR) : std::filesystem::path(cl.content);
    if (cl.validateContent)
        return ValidateContent(contentRoot);

    NoteLaterFeatures(cl);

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
            return 2;
        }
    }
    if (cl.headless)
    {
        // Nothing may go looking for a display or a sound card.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    const auto wallStart = std::chrono::steady_clock::now();
    Engine::ApplicationOptions options;
    options.headless = cl.headless;
    // Headless runs are reproducible: fixed frames. A window follows the wall clock unless told.
    options.fixedDelta = cl.fixedDt > 0.0 ? cl.fixedDt : (cl.headless ? 1.0 / 60.0 : 0.0);
    options.contentRoot = contentRoot;
    options.dataDir = cl.dataDir.empty() ? App::DefaultDataDir() : cl.dataDir;
    options.startScene = cl.scene;
    options.targetFrameRate = cl.fps;
    options.scriptPath = cl.script;
    options.screenshotPath = cl.screenshot;
    options.screenshotFrame = cl.atFrame > 0 ? cl.atFrame : 1;
    int frames = cl.frames;
    // A headless screenshot run ends once the picture is taken, unless asked to go on.
    if (cl.headless && !cl.screenshot.empty() && frames == 0)
        frames = options.screenshotFrame;

    int code = 0;
    {
        Engine::Application app(options);
        GameBootOptions boot;
        ParseAdsMode(cl.ads, boot.ads); // already checked by the parser
        boot.remoteConfigFile = cl.remoteConfig;
        boot.dataDir = options.dataDir;
        GameBoot::Configure(boot);
        if (!cl.headless && !Engine::Window::Main())
        {
            Log::Error("No window could be opened (no display?); run with --headless to play without one");
            return 1;
        }
        if (!app.Boot())
        {
            Log::Error("Could not start: scene '{}' did not load", cl.scene);
            return 1;
        }
        app.Run(frames);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!cl.summary.empty() && !WriteSummary(cl.summary, app, wall))
            code = 1;
        if (!cl.screenshot.empty() && Engine::Screenshot::Written() == 0)
        {
            Log::Error("No screenshot was written to '{}' (the run ended before frame {}, or drawing failed)",
                       cl.screenshot, options.screenshotFrame);
            code = 1;
        }
    }
    return code;
}
