#include "Engine/Render/BackendRasterThreads.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

namespace Engine::RasterThreads
{
namespace
{
constexpr std::string_view kWorkerPrefix = "llvmpipe-";

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}
} // namespace

std::vector<int> Plan(size_t workers, const std::vector<int>& cpus)
{
    // With a core to spare the scheduler has room to place them well, and other processes (tests
    // run side by side) would otherwise pile onto the same first cores.
    if (cpus.size() < 2 || workers < cpus.size())
        return {};
    std::vector<int> plan(workers);
    for (size_t i = 0; i < workers; ++i)
        plan[i] = cpus[i % cpus.size()];
    return plan;
}

bool IsWorkerName(std::string_view name)
{
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
        name.remove_suffix(1);
    if (name.size() <= kWorkerPrefix.size() || name.substr(0, kWorkerPrefix.size()) != kWorkerPrefix)
        return false;
    return AllDigits(name.substr(kWorkerPrefix.size()));
}

int HoldToCores()
{
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return 0;
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed))
            cpus.push_back(c);

    // Workers by their number, so worker k lands on the k-th core whatever order /proc lists them.
    std::vector<std::pair<int, int>> workers; // (number, thread id)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec))
    {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || !IsWorkerName(name))
            continue;
        const std::string tid = entry.path().filename().string();
        if (tid.empty() || !AllDigits(tid))
            continue;
        workers.emplace_back(std::stoi(name.substr(kWorkerPrefix.size())), std::stoi(tid));
    }
    std::sort(workers.begin(), workers.end());
    const std::vector<int> plan = Plan(workers.size(), cpus);
    int held = 0;
    for (size_t i = 0; i < plan.size(); ++i)
    {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(plan[i], &one);
        held += sched_setaffinity(workers[i].second, sizeof(one), &one) == 0;
    }
    if (held > 0)
        Log::Info("Rendering: {} software rasteriser threads held one to a core ({} cores)", held, cpus.size());
    return held;
#else
    return 0;
#endif
}

} // namespace Engine::RasterThreads
