/*
 * Turns argv into a CommandLine and tests the places a run will write to. Option values pass
 * through validators built by the helpers below, which return an empty string to accept and a
 * message to refuse; CLI11 throws on a refusal, and ParseCommandLine rewords it for stderr and
 * answers with an exit code. Parsing itself creates nothing on disk. DataDirProblem and
 * OutputFileProblem do touch the disk, so they are separate calls for later, and they return a
 * phrase for the caller to print after the path.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <system_error>

namespace App
{
namespace
{
namespace fs = std::filesystem;

// Values are echoed back in messages; a pasted paragraph should not flood the terminal.
std::string Shown(const std::string& value)
{
    constexpr size_t kLongest = 60;
    // A value of 60 bytes is shown whole; one of 61 loses its last byte and gains the dots.
    if (value.size() <= kLongest)
        return "'" + value + "'";
    return "'" + value.substr(0, kLongest) + "...'";
}

// A stream drops trailing zeros, so the bounds read "0.0001" and "1" where std::to_string would
// give "0.000100" and "1.000000".
std::string Decimal(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// CLI11's own range checks print their bounds with std::to_string, which spells the largest
// double out in 309 digits; these say the range the way a person would.
CLI::Validator WholeNumber(long long lowest, long long highest)
{
    return CLI::Validator(
        [lowest, highest](std::string& input) -> std::string {
            long long value = 0;
            const char* end = input.data() + input.size();
            // from_chars skips no blanks and takes no plus sign, and it stops at the first
            // character that does not fit. "12abc" therefore leaves stop short of end and is
            // refused. Parsing as long long lets 2147483648 be read and then refused by the range,
            // with the same message as any other bad value.
            auto [stop, error] = std::from_chars(input.data(), end, value);
            if (input.empty() || error != std::errc() || stop != end || value < lowest || value > highest)
                return "expected a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                       ", got " + Shown(input);
            return {};
        },
        "");
}

CLI::Validator NumberBetween(double lowest, double highest, const char* unit)
{
    // The lambda keeps unit as a bare pointer, so callers must pass text that outlives the
    // validator, such as a string literal.
    return CLI::Validator(
        [lowest, highest, unit](std::string& input) -> std::string {
            double value = 0.0;
            const char* end = input.data() + input.size();
            auto [stop, error] = std::from_chars(input.data(), end, value);
            // Written so that NaN fails too.
            if (input.empty() || error != std::errc() || stop != end || !(value >= lowest && value <= highest))
                return std::string("expected ") + unit + " from " + Decimal(lowest) + " to " + Decimal(highest) +
                       ", got " + Shown(input);
            return {};
        },
        "");
}

// --autoplay's value may be left out: an empty value stands for the default.
CLI::Validator OptionalNumberBetween(double lowest, double highest, const char* unit)
{
    // Captured by copy below, since this local is gone by the time CLI11 runs the check.
    CLI::Validator number = NumberBetween(lowest, highest, unit);
    return CLI::Validator(
        [number](std::string& input) -> std::string { return input.empty() ? std::string() : number(input); }, "");
}

CLI::Validator OneOf(std::initializer_list<const char*> choices)
{
    std::string listed;
    for (const char* choice : choices)
        listed += (listed.empty() ? "" : ", ") + std::string(choice);
    // The array behind an initializer_list does not outlive the call that made it, so the
    // validator owns string copies of the choices.
    std::vector<std::string> allowed(choices.begin(), choices.end());
    return CLI::Validator(
        [allowed, listed](std::string& input) -> std::string {
            for (const std::string& choice : allowed)
                if (input == choice)
                    return {};
            return "expected one of " + listed + ", got " + Shown(input);
        },
        "");
}

CLI::Validator NamedFile()
{
    return CLI::Validator(
        [](std::string& input) -> std::string {
            // Tested first because an empty path would otherwise be reported as a missing file.
            if (input.empty())
                return "expected a file name, got ''";
            // With an error_code, status reports trouble through its result instead of throwing.
            // Only folders are turned away below, so a device or a named pipe passes as a file.
            std::error_code ec;
            const fs::file_status status = fs::status(input, ec);
            if (!fs::exists(status))
                return "no such file: " + Shown(input);
            if (fs::is_directory(status))
                return Shown(input) + " is a folder, not a file";
            return {};
        },
        "");
}

CLI::Validator NamedFolder()
{
    return CLI::Validator(
        [](std::string& input) -> std::string {
            if (input.empty())
                return "expected a folder name, got ''";
            std::error_code ec;
            const fs::file_status status = fs::status(input, ec);
            if (!fs::exists(status))
                return "no such folder: " + Shown(input);
            if (!fs::is_directory(status))
                return Shown(input) + " is a file, not a folder";
            return {};
        },
        "");
}

CLI::Validator NotEmpty(const char* what)
{
    return CLI::Validator(
        [what](std::string& input) -> std::string {
            if (input.empty())
                return std::string("expected ") + what + ", got ''";
            return {};
        },
        "");
}

CLI::Validator SizeValue()
{
    return CLI::Validator(
        [](std::string& input) -> std::string {
            // Both numbers are thrown away: a validator can only accept or refuse, so
            // ParseCommandLine reads the sides again once parsing has succeeded.
            int width = 0;
            int height = 0;
            if (!ParseSize(input, width, height))
                return "expected WIDTHxHEIGHT in pixels, each from " + std::to_string(kSmallestSide) + " to " +
                       std::to_string(kLargestSide) + " (540x960), got " + Shown(input);
            return {};
        },
        "");
}

// The few CLI11 messages that read like its internals, said plainly.
std::string PlainMessage(const CLI::ParseError& e)
{
    // CLI11 puts the option's name before the first colon in the messages that use this prefix.
    // Without a colon, find returns npos and the whole text is kept. A message that matches none
    // of the cases below is passed on as it came.
    const std::string text = e.what();
    const std::string option = text.substr(0, text.find(':'));
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e))
    {
        if (text.find(" missing") != std::string::npos)
            return option + ": needs a value";
        if (text.find("At Most") != std::string::npos)
            return option + ": given more than once; give it once";
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&e))
    {
        // " excludes " and " requires " are both 10 characters long, hence the 10 below. "--levels
        // excludes --frames" becomes "--levels and --frames cannot be used together".
        const size_t at = text.find(" excludes ");
        if (at != std::string::npos)
            return text.substr(0, at) + " and " + text.substr(at + 10) + " cannot be used together";
    }
    if (dynamic_cast<const CLI::RequiresError*>(&e))
    {
        const size_t at = text.find(" requires ");
        if (at != std::string::npos)
            return text.substr(0, at) + " only works together with " + text.substr(at + 10);
    }
    // The 2 steps over the colon and the space after it, leaving just the arguments nobody
    // recognised.
    if (dynamic_cast<const CLI::ExtrasError*>(&e))
        return "unknown option or stray value: " + text.substr(text.find(':') + 2);
    return text;
}

// Must be called straight after the failing call, before anything else can change errno.
std::string ErrnoText()
{
    return std::strerror(errno);
}

// Opens an existing file for appending (nothing is changed) to learn whether it can be written.
std::string ExistingFileProblem(const fs::path& file)
{
    // Append mode keeps the contents but would create a missing file, so both callers make sure
    // that the file exists first.
    FILE* f = std::fopen(file.c_str(), "ab");
    if (!f)
        return "cannot be written: " + ErrnoText();
    std::fclose(f);
    return {};
}
} // namespace

bool ParseSize(const std::string& text, int& width, int& height)
{
    // The first x splits the text: "540x960" gives "540" and "960". In "540x960x2" the second part
    // is "960x2", where the number ends too early, so it is refused.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    auto side = [](std::string_view part, int& value) {
        const char* end = part.data() + part.size();
        auto [stop, error] = std::from_chars(part.data(), end, value);
        // An empty part, as in "x960", fails here, and so does a number too large for int, which
        // from_chars reports as an error.
        return !part.empty() && error == std::errc() && stop == end && value >= kSmallestSide && value <= kLargestSide;
    };
    const std::string_view all(text);
    // Height is read only once width has passed. A refused text may already have changed the
    // outputs: "50x960" stores 50 in width before the range test fails. Use them only after true.
    return side(all.substr(0, x), width) && side(all.substr(x + 1), height);
}

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out)
{
    // Keeps accepted numbers within int, the type of the fields they are stored in.
    constexpr long long kMost = INT_MAX;
    CLI::App app{"SPIRE: tap to shoot your way up the tower.", "spire"};
    // The pointers returned for --headless, --autoplay, --frames and --screenshot are kept so that
    // later options can name them in needs or excludes.
    auto* headless =
        app.add_flag("--headless", out.headless, "No window, no sound device; draws offscreen only for a screenshot");
    app.add_flag("--render-every-frame", out.renderEveryFrame,
                 "Headless: draw every frame offscreen, so the summary's frame times include drawing");
    // Text rather than a number, to tell three cases apart: unset when the option is absent, empty
    // when it came without a value, otherwise the skill as typed.
    std::optional<std::string> skill;
    auto* autoplay =
        app.add_option(
               "--autoplay", skill,
               "The built-in bot plays through the real input path; SKILL from 0 (never shoots) to 1 (default 0.8)")
            ->type_name("SKILL")
            ->expected(0, 1)
            ->default_str("")
            ->check(OptionalNumberBetween(0.0, 1.0, "a skill"));
    app.add_option("--autoplay-offers", out.autoplayOffers, "The bot's answer to offers: accept or decline (default)")
        ->type_name("MODE")
        ->check(OneOf({"accept", "decline"}))
        ->needs(autoplay);
    app.add_option("--autoplay-lose", out.autoplayLose,
                   "What the bot does on the lose screen: restart (default), revive or skip")
        ->type_name("MODE")
        ->check(OneOf({"restart", "revive", "skip"}))
        ->needs(autoplay);
    app.add_option("--seed", out.seed, "Fix every random source of the run (level generation, the game, the bot)")
        ->type_name("N")
        ->check(WholeNumber(INT_MIN, kMost));
    auto* frames = app.add_option("--frames", out.frames, "Stop after N frames (0: no limit)")
                       ->type_name("N")
                       ->check(WholeNumber(0, kMost));
    // The two limits exclude each other, so a run stops by a count of frames or of levels, not by
    // both.
    app.add_option("--levels", out.levels, "Stop after N finished levels (0: no limit)")
        ->type_name("N")
        ->check(WholeNumber(0, kMost))
        ->excludes(frames);
    // The lower bound keeps 0 out, which leaves 0 in fixedDt free to mean that no frame time was
    // given.
    app.add_option("--fixed-dt", out.fixedDt, "Fixed frame time, 0.0001 to 1 seconds (headless default 1/60)")
        ->type_name("S")
        ->check(NumberBetween(0.0001, 1.0, "a number of seconds"));
    app.add_option("--fps", out.fps, "Frame rate a window is paced to, 0 to 1000 (0: as fast as it can)")
        ->type_name("N")
        ->check(WholeNumber(0, 1000));
    std::string size;
    app.add_option("--size", size, "Window or offscreen size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->type_name("WxH")
        ->check(SizeValue());
    // Just a name is required here, because DataDirProblem can create the folder later. --content,
    // which is read from, must exist already.
    app.add_option("--data-dir", out.dataDir, "Where prefs.sqlite and analytics.jsonl live")
        ->type_name("DIR")
        ->check(NotEmpty("a folder name"));
    app.add_option("--remote-config", out.remoteConfig, "Record that stands in for the downloaded remote configuration")
        ->type_name("FILE")
        ->check(NamedFile());
    app.add_option("--ads", out.ads, "Simulated advert network: watch, close-early or unavailable")
        ->type_name("MODE")
        ->check(OneOf({"watch", "close-early", "unavailable"}));
    app.add_option("--script", out.script, "Scripted input: \"FRAME tap X Y\" lines")
        ->type_name("FILE")
        ->check(NamedFile());
    // The file need not exist yet, so the name is all that is tested; OutputFileProblem looks at
    // the folder before the run starts.
    auto* shot = app.add_option("--screenshot", out.screenshot, "Render one frame to PNG (the folder must exist)")
                     ->type_name("FILE")
                     ->check(NotEmpty("a file name"));
    // Counting starts at 1, so an atFrame of 0 means that the option was not given.
    app.add_option("--at-frame", out.atFrame, "Frame to capture with --screenshot (default 1)")
        ->type_name("N")
        ->check(WholeNumber(1, kMost))
        ->needs(shot);
    app.add_option("--record", out.record, "Headless: draw every frame and encode a 60 fps MP4 video (ffmpeg)")
        ->type_name("FILE.mp4")
        ->check(NotEmpty("a file name"))
        ->needs(headless);
    app.add_option("--summary", out.summary, "Write a JSON summary of the run (the folder must exist)")
        ->type_name("FILE")
        ->check(NotEmpty("a file name"));
    app.add_flag("--validate-content", out.validateContent, "Check every asset and exit");
    app.add_option("--scene", out.scene, "Start in this scene instead of Scenes/LoadingScene")
        ->type_name("NAME")
        ->check(NotEmpty("a scene name"));
    app.add_option("--content", out.content, "Content root (default: the tree the binary was built from)")
        ->type_name("DIR")
        ->check(NamedFolder());
    app.footer("Exit codes: 0 done, 1 the game failed, 2 bad command line or script, 130/143 stopped by "
               "SIGINT/SIGTERM (progress and the summary are written first).\n");
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        // CLI11 also reports --help by throwing, with a success code. app.exit prints the help
        // text and returns 0, which ends the program without counting as a mistake.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e); // --help
        // Any other parse error ends with this program's own code 2 in place of CLI11's number for
        // it.
        std::cerr << "spire: " << PlainMessage(e) << "\nRun 'spire --help' to see every option.\n";
        return ExitBadCommandLine;
    }
    // SizeValue accepted this same text, so the result needs no test. Without --size, the 540x960
    // already in out stays.
    if (!size.empty())
        ParseSize(size, out.width, out.height); // already checked
    // "--autoplay" alone gives 0.8 and "0.25" gives 0.25. When the option is absent, out.autoplay
    // stays unset and no bot is asked for.
    if (skill)
        out.autoplay = skill->empty() ? kDefaultAutoplaySkill : std::strtod(skill->c_str(), nullptr); // checked
    // With --frames 10, --at-frame 10 is still reached but 11 is not. A frames value of 0 means no
    // limit, so any capture frame is allowed then.
    if (out.frames > 0 && out.atFrame > out.frames)
    {
        std::cerr << "spire: --at-frame " << out.atFrame << " comes after the last frame (--frames " << out.frames
                  << "). No screenshot would be taken.\n";
        return ExitBadCommandLine;
    }
    return std::nullopt;
}

std::string DefaultDataDir()
{
    // A variable that is set but empty counts as unset; otherwise the result would be "/spire" at
    // the root of the disk.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/spire";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/spire";
    // Relative, so it lands in whatever folder the program was started from.
    return "spire-data";
}

// The answers are worded to follow a subject, as in "it is a file, not a folder"; keep new ones in
// that form.
std::string DataDirProblem(const fs::path& dir)
{
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status) && !fs::is_directory(status))
        return "is a file, not a folder";
    if (!fs::exists(status))
    {
        // Kept apart from ec, which the walk below overwrites, so the last message still gives the
        // reason the creation failed.
        std::error_code created;
        fs::create_directories(dir, created);
        if (created)
        {
            // Say which part is in the way: the usual mistake is a file where a folder should be.
            for (fs::path up = dir.parent_path(); !up.empty() && up != up.parent_path(); up = up.parent_path())
            {
                // Climbs from the parent to the nearest path that exists. For /a/b/c/d with a file
                // at /a/b, /a/b/c is not found and /a/b is then named as the obstacle.
                const fs::file_status upStatus = fs::status(up, ec);
                if (fs::exists(upStatus))
                {
                    if (!fs::is_directory(upStatus))
                        return "cannot be created: '" + up.string() + "' is a file, not a folder";
                    // The nearest existing ancestor is a folder, so the shape of the path is not
                    // the trouble and the system's own message is used.
                    break;
                }
            }
            return "cannot be created: " + created.message();
        }
    }
    // Permission bits do not tell the whole story (root, read-only mounts): write something.
    const fs::path probe = dir / ".spire-write-probe";
    FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f)
        return "cannot be written: " + ErrnoText();
    std::fclose(f);
    // A failure to remove the probe is ignored: the folder has already shown that it takes files.
    fs::remove(probe, ec);
    // A folder can take new files while an old save in it is read-only, so the saves are tried one
    // by one. A missing one is skipped, as the probe showed that it can be created.
    for (const char* name : {"prefs.sqlite", "analytics.jsonl"})
    {
        const fs::path file = dir / name;
        const fs::file_status fileStatus = fs::status(file, ec);
        if (!fs::exists(fileStatus))
            continue;
        if (fs::is_directory(fileStatus))
            return std::string("holds a folder named '") + name + "' where the file should be";
        // The pieces join into one phrase, such as "has a 'prefs.sqlite' that cannot be written:
        // Permission denied".
        if (std::string problem = ExistingFileProblem(file); !problem.empty())
            return std::string("has a '") + name + "' that " + problem;
    }
    return {};
}

std::string OutputFileProblem(const fs::path& file)
{
    if (file.empty())
        return "no file name";
    std::error_code ec;
    // A bare "run.json" has an empty parent path, which status would not find; it means the
    // current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (!fs::exists(folderStatus))
        return "the folder '" + folder.string() + "' does not exist";
    if (!fs::is_directory(folderStatus))
        return "'" + folder.string() + "' is a file, not a folder";
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status))
        return "is a folder, not a file";
    // An earlier output is opened for appending only, so its contents survive this check.
    if (fs::exists(status))
        return ExistingFileProblem(file);
    // Exclusive create: a file that appears meanwhile is not ours to remove.
    FILE* f = std::fopen(file.c_str(), "wbx");
    if (!f)
        return "cannot be written in '" + folder.string() + "': " + ErrnoText();
    std::fclose(f);
    // Leaves the folder as it was, so a run that ends early does not leave an empty file behind.
    fs::remove(file, ec);
    return {};
}

} // namespace App
