#pragma once

#include <cstdint>

namespace Bench
{

/// Counts every heap allocation of the process (malloc, calloc, realloc, and operator new, which
/// goes through malloc) while counting is switched on.
struct AllocationCounter
{
    static void Start();
    static uint64_t Stop();
};

} // namespace Bench
