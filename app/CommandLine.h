#pragma once

#include <optional>
#include <string>

namespace App
{

/// Everything the `spire` command line can say.
struct CommandLine
{
    bool headless = false;
    std::optional<std::string> autoplay; // skill name; empty string = default skill
    int frames = 0;                      // 0 = no frame limit
    int levels = 0;                      // 0 = no level limit
    double fixedDt = 0.0;                // 0 = default (1/60 s headless, wall clock in a window)
    int fps = 60;                        // frame rate a window is paced to; 0 = unpaced
    std::string dataDir;
    std::string remoteConfig;
    std::string ads = "watch";
    std::string script;
    std::string screenshot;
    int atFrame = 0;
    std::string summary;
    bool validateContent = false;
    std::string scene = "Scenes/LoadingScene";
    std::string content;
};

/// Parses argv. Returns an exit code to stop with (help, bad arguments), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

/// $XDG_DATA_HOME/spire, else ~/.local/share/spire, else ./spire-data.
std::string DefaultDataDir();

} // namespace App
