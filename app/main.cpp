// The spire executable: parses the command line, then validates content or runs the game.
#include "CommandLine.h"

#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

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
    if (!cl.remoteConfig.empty())
        later("--remote-config");
    if (cl.ads != "watch")
        later("--ads");
    if (!cl.script.empty())
        later("--script");
    if (!cl.screenshot.empty())
        later("--screenshot");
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

    std::filesystem::path contentRoot = cl.content.empty() ? std::filesystem::path(SPIRE_CONTENT_DIR) : std::filesystem::path(cl.content);
    if (cl.validateContent)
        return ValidateContent(contentRoot);

    if (!cl.headless)
    {
        // The window arrives with the platform layer; until then play runs headless.
        Log::Warning("No window support in this build yet: running headless");
        cl.headless = true;
    }
    NoteLaterFeatures(cl);

    const auto wallStart = std::chrono::steady_clock::now();
    Engine::ApplicationOptions options;
    options.headless = cl.headless;
    options.fixedDelta = cl.fixedDt > 0.0 ? cl.fixedDt : 1.0 / 60.0;
    options.contentRoot = contentRoot;
    options.dataDir = cl.dataDir.empty() ? App::DefaultDataDir() : cl.dataDir;
    options.startScene = cl.scene;

    int code = 0;
    {
        Engine::Application app(options);
        if (!app.Boot())
        {
            Log::Error("Could not start: scene '{}' did not load", cl.scene);
            return 1;
        }
        app.Run(cl.frames);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!cl.summary.empty() && !WriteSummary(cl.summary, app, wall))
            code = 1;
    }
    return code;
}
