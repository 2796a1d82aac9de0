#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

namespace App
{

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out)
{
    CLI::App app{"SPIRE: tap to shoot your way up the tower.", "spire"};
    app.add_flag("--headless", out.headless, "No window, no GL, no sound device");
    app.add_option("--autoplay", out.autoplay, "The built-in bot plays through the real input path")
        ->expected(0, 1)
        ->default_str("");
    auto* frames = app.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--levels", out.levels, "Stop after N finished levels")
        ->check(CLI::PositiveNumber)
        ->excludes(frames);
    app.add_option("--fixed-dt", out.fixedDt, "Fixed frame time in seconds (headless default 1/60)")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--fps", out.fps, "Frame rate a window is paced to (0: as fast as it can)")
        ->check(CLI::Range(0, 1000));
    app.add_option("--data-dir", out.dataDir, "Where prefs.sqlite and analytics.jsonl live");
    app.add_option("--remote-config", out.remoteConfig, "Record that stands in for the downloaded remote configuration")
        ->check(CLI::ExistingFile);
    app.add_option("--ads", out.ads, "Simulated advert network")
        ->check(CLI::IsMember({"watch", "close-early", "unavailable"}));
    app.add_option("--script", out.script, "Scripted input: \"FRAME tap X Y\" lines")->check(CLI::ExistingFile);
    auto* shot = app.add_option("--screenshot", out.screenshot, "Render one frame to PNG");
    app.add_option("--at-frame", out.atFrame, "Frame to capture with --screenshot")
        ->check(CLI::PositiveNumber)
        ->needs(shot);
    app.add_option("--summary", out.summary, "Write a JSON summary of the run");
    app.add_flag("--validate-content", out.validateContent, "Check every asset and exit");
    app.add_option("--scene", out.scene, "Start in this scene instead of Scenes/LoadingScene");
    app.add_option("--content", out.content, "Content root (default: the tree the binary was built from)")
        ->check(CLI::ExistingDirectory);
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        return app.exit(e);
    }
    return std::nullopt;
}

std::string DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/spire";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/spire";
    return "spire-data";
}

} // namespace App
