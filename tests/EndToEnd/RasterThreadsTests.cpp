/*
 * Narrows the test's own CPU affinity to two cores, starts the game so that it inherits them, and
 * puts the old affinity back. It waits for the game to print that its rasteriser threads are held,
 * then reads each one's allowed cores from /proc while the game is still running. It skips where
 * there is only one core or no OpenGL.
 */
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <set>
#include <string>

namespace fs = std::filesystem;
using Testing::Quote;

namespace
{
// Core ids in rising order, which need not start at 0 or be consecutive. Empty if the query fails,
// and the test then skips.
std::vector<int> AllowedCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set))
                cpus.push_back(c);
    return cpus;
}

// Finds the line that starts with the field and a colon, and strips the blanks after it:
// "Cpus_allowed_list:\t3" gives "3". The colon keeps Cpus_allowed from matching Cpus_allowed_list.
std::string StatusField(const fs::path& status, const std::string& field)
{
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0)
        {
            std::string value = line.substr(field.size() + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            return value;
        }
    return {};
}
} // namespace

// A game given two cores, drawing with two rasteriser threads, holds each thread to a core of its
// own, as the device's /proc sees it.
TEST(RasterThreads, OnTwoCoresEachRasteriserThreadHasACoreOfItsOwn)
{
    const std::vector<int> cpus = AllowedCpus();
    if (cpus.size() < 2)
        GTEST_SKIP() << "one core here";
    Testing::TempDir dir;

    // The child takes the affinity of the thread that starts it.
    cpu_set_t before, two;
    sched_getaffinity(0, sizeof(before), &before);
    CPU_ZERO(&two);
    CPU_SET(cpus[0], &two);
    CPU_SET(cpus[1], &two);
    ASSERT_EQ(sched_setaffinity(0, sizeof(two), &two), 0);
    // The large frame count keeps the game alive while its threads are inspected.
    Testing::SpireChild spire("--headless --render-every-frame --frames 100000 --scene Scenes/RenderDemo --data-dir " +
                                  Quote(dir.Path() / "data"),
                              dir.Path() / "out.log", "LP_NUM_THREADS=2");
    sched_setaffinity(0, sizeof(before), &before);

    if (!spire.WaitForOutput("2 software rasteriser threads held one to a core (2 cores)", 60))
    {
        if (spire.Output().find("Rendering is unavailable") != std::string::npos)
            GTEST_SKIP() << "no OpenGL here:\n" << spire.Output();
        FAIL() << spire.Output();
    }

    std::set<std::string> cores;
    for (const auto& task : fs::directory_iterator(fs::path("/proc") / std::to_string(spire.Pid()) / "task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("llvmpipe-", 0) == 0)
            cores.insert(StatusField(task.path() / "status", "Cpus_allowed_list"));
    }
    // Two threads on one core would leave a single entry in the set, and a thread free to use both
    // cores would read like "0-1", so either fails the comparison.
    const std::set<std::string> expected{std::to_string(cpus[0]), std::to_string(cpus[1])};
    EXPECT_EQ(cores, expected) << spire.Output();
}
