#include "Engine/Render/BackendRasterThreads.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(RasterThreadsTest, WorkersAreHeldOneToACoreOnlyWhenTheyWouldFillEveryCore)
{
    struct Case
    {
        size_t workers;
        std::vector<int> cpus;
        std::vector<int> plan;
    };
    const Case cases[] = {
        {2, {4, 5}, {4, 5}},
        {4, {0, 3}, {0, 3, 0, 3}}, // more workers than cores: dealt out in turn
        {3, {1, 2, 7}, {1, 2, 7}},
        {2, {0, 1, 2}, {}}, // a core to spare: the scheduler places them
        {1, {6}, {}},       // one core: nothing to choose
        {0, {0, 1}, {}},    // another driver, or none started yet
        {2, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RasterThreads::Plan(c.workers, c.cpus), c.plan) << c.workers << " workers on " << c.cpus.size();
}

TEST(RasterThreadsTest, OnlyTheRasterisersNumberedWorkersAreTaken)
{
    for (const char* name : {"llvmpipe-0", "llvmpipe-1\n", "llvmpipe-15\r\n"})
        EXPECT_TRUE(RasterThreads::IsWorkerName(name)) << name;
    for (const char* name : {"llvmpipe-", "llvmpipe", "llvmpipe-x", "llvmpipe-1a", "spire", "", "xllvmpipe-0"})
        EXPECT_FALSE(RasterThreads::IsWorkerName(name)) << name;
}
