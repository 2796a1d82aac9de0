#pragma once

#include "Engine/Core/Object.h"

#include <exception>
#include <vector>

namespace Engine
{

class Component;
class GameObject;

/// Engine-internal bookkeeping of component life cycles: who is active, who still needs Start,
/// and the ordered update list (enable order; holes are compacted at the end of a frame).
class ComponentLists
{
  public:
    static void Activate(Component& c);
    static void Deactivate(Component& c);
    static void Destroy(Component& c);
    static void RunStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    static void Compact();
    static void Reset();
    static int UpdateListSize();

    /// Runs `f`, logging (not propagating) what it throws, with the object's name.
    template <class F> static void Guard(Component& c, const char* what, F&& f)
    {
        try
        {
            f();
        }
        catch (const std::exception& e)
        {
            ReportFailure(c, what, e.what());
        }
        catch (...)
        {
            ReportFailure(c, what, "unknown exception");
        }
    }

  private:
    static void ReportFailure(Component& c, const char* what, const char* message);
};

} // namespace Engine
