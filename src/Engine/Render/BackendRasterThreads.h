#pragma once

#include <string_view>
#include <vector>

namespace Engine
{

/// Mesa's software rasteriser draws with worker threads of its own. When there are as many of
/// them as the process has cores, the scheduler now and then leaves two on one core while the
/// other idles, and the frame waits for the slower one: on two cores one frame in twenty took half
/// as long again. Holding each worker to a core of its own removes that tail.
namespace RasterThreads
{
/// The core each of `workers` threads is held to, in order, from the cores the process may use;
/// empty when they are best left to the scheduler (a core to spare, or only one core).
std::vector<int> Plan(size_t workers, const std::vector<int>& cpus);

/// True for the name the software rasteriser gives its workers ("llvmpipe-0", "llvmpipe-1", ...),
/// as /proc lists it (with or without the line end).
bool IsWorkerName(std::string_view name);

/// Holds this process's rasteriser workers to the cores `Plan` gives. Returns how many were held
/// (0 on another driver, when there is a core to spare, or where threads cannot be held).
int HoldToCores();
} // namespace RasterThreads

} // namespace Engine
