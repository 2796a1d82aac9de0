#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace App
{

/// How `spire` ends: 0 the run ended as asked, 1 the game failed, 2 a bad command line or script.
/// A run stopped by SIGINT or SIGTERM ends with 128 plus the signal number (130, 143).
enum ExitCode
{
    ExitDone = 0,
    ExitFailed = 1,
    ExitBadCommandLine = 2,
};

/// Everything the `spire` command line can say.
struct CommandLine
{
    bool headless = false;
    /// Headless: draw every frame offscreen, so frame times include drawing.
    bool renderEveryFrame = false;
    /// --autoplay[=SKILL]: the bot's skill, 0 (never shoots) to 1; unset when nobody asked for the bot.
    std::optional<double> autoplay;
    /// What the bot answers the offers with ("accept" or "decline") and does on the lose screen
    /// ("restart", "revive" or "skip").
    std::string autoplayOffers = "decline";
    std::string autoplayLose = "restart";
    /// --seed N: every random source of the run starts from N; unset, they start from the clock.
    std::optional<int> seed;
    int frames = 0;       // 0 = no frame limit
    int levels = 0;       // 0 = no level limit
    double fixedDt = 0.0; // 0 = default (1/60 s headless, wall clock in a window)
    int fps = 60;         // frame rate a window is paced to; 0 = unpaced
    int width = 540;      // window or offscreen framebuffer, pixels (--size WxH)
    int height = 960;
    std::string dataDir;
    std::string remoteConfig;
    std::string ads = "watch";
    std::string script;
    std::string screenshot;
    int atFrame = 0;
    std::string summary;
    std::string record; // video file; empty = no recording
    bool validateContent = false;
    std::string scene = "Scenes/LoadingScene";
    std::string content;
};

/// The bot's skill when --autoplay names none.
constexpr double kDefaultAutoplaySkill = 0.8;

/// Sides --size accepts, in pixels.
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 4096;

/// Reads "WxH" (or "WXH") with both sides whole numbers from kSmallestSide to kLargestSide.
bool ParseSize(const std::string& text, int& width, int& height);

/// Parses argv. Returns an exit code to stop with (0 after --help, ExitBadCommandLine after a
/// message on stderr), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

/// $XDG_DATA_HOME/spire, else ~/.local/share/spire, else ./spire-data.
std::string DefaultDataDir();

/// Creates `dir` if needed and proves it can hold the saves by writing a probe file there.
/// Returns what is wrong in plain words ("is a file, not a folder"), or empty when it is usable.
std::string DataDirProblem(const std::filesystem::path& dir);

/// Whether `file` can be written at the end of the run: its folder exists and takes files, and
/// no folder sits at that name. Never creates folders. Returns what is wrong, or empty.
std::string OutputFileProblem(const std::filesystem::path& file);

} // namespace App
