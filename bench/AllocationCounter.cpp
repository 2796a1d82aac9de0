/*
 * Replaces the process's malloc, calloc and realloc with versions that raise a counter while a
 * flag is set, then forward to glibc's own entry points.
 */
#include "AllocationCounter.h"

#include <cstddef>

// Interpose the C allocator: libstdc++'s operator new and the libraries all end up here.
extern "C"
{
    // Forwarding to malloc itself would recurse into the replacement.
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* ptr, size_t size);
}

namespace
{
bool g_counting = false;
uint64_t g_count = 0;
} // namespace

extern "C"
{
    void* malloc(size_t size)
    {
        if (g_counting)
            ++g_count;
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size)
    {
        if (g_counting)
            ++g_count;
        return __libc_calloc(count, size);
    }

    void* realloc(void* ptr, size_t size)
    {
        if (g_counting)
            ++g_count;
        return __libc_realloc(ptr, size);
    }
}

namespace Bench
{

void AllocationCounter::Start()
{
    // Zeroed before the flag goes up, so counts never carry over between measurements.
    g_count = 0;
    g_counting = true;
}

uint64_t AllocationCounter::Stop()
{
    g_counting = false;
    return g_count;
}

} // namespace Bench
