/*
 * Checks that analytics events are appended to what an earlier run left in the log file, starting
 * on a line of their own. Each case prepares the file, configures Orbik with it, tracks two events
 * and compares the whole file.
 */
#include "Engine/Prefs/Prefs.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

using namespace Engine;

namespace
{
// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct LogStart
{
    const char* name;
    bool exists;
    const char* before;   // the file as the last run left it
    const char* expected; // the file after one event of this run
};

TEST(AnalyticsLogFile, EachRunStartsItsEventsOnANewLine)
{
    const std::string event = R"({"frame":0,"call":"trackScreen","params":["Menu"]})"
                              "\n";
    // A torn line is kept and closed with a newline, so at most that one line is unreadable; a
    // complete or empty file gains no blank line.
    const LogStart cases[] = {
        {"no file yet", false, "", ""},
        {"empty file", true, "", ""},
        {"last line complete", true, "{\"call\":\"a\"}\n", "{\"call\":\"a\"}\n"},
        {"torn last line", true, "{\"call\":\"a\"}\n{\"call\":\"b", "{\"call\":\"a\"}\n{\"call\":\"b\n"},
        {"torn first line", true, "{\"ca", "{\"ca\n"},
    };
    for (const LogStart& c : cases)
    {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        const std::filesystem::path file = dir.Path() / "data/analytics.jsonl";
        // Without a file, the data folder is missing too and has to be created by the code under
        // test.
        if (c.exists)
        {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << c.before;
        }
        Prefs::SetStore(nullptr);
        OrbikSettings settings;
        settings.defaultConfigAsset.clear();
        settings.analyticsFile = file;
        Orbik::Configure(settings);
        // Two events show that the newline is added once per run and not before each event.
        Orbik::trackScreen("Menu");
        Orbik::trackScreen("Menu");
        Orbik::Configure({});

        std::string text = ReadAll(file);
        // The frame number is whatever the engine is on; compare the calls with frame 0.
        for (std::size_t at = text.find("\"frame\":"); at != std::string::npos; at = text.find("\"frame\":", at + 1))
        {
            // The number ends at the next comma: "frame":12, becomes "frame":0, before the search
            // goes on.
            const std::size_t end = text.find(',', at);
            text.replace(at, end - at, "\"frame\":0");
        }
        EXPECT_EQ(text, std::string(c.expected) + event + event);
    }
}
} // namespace
