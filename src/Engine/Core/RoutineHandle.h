#pragma once

#include <cstdint>

namespace Engine
{

/// Identifies a running routine; stale once the routine has finished or been stopped.
struct RoutineHandle
{
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

} // namespace Engine
