#pragma once

#include <memory>

namespace UI
{

struct UIPrefabMapping;

/// Creates screens by identifier and keeps at most one of each. For now it only holds the screen
/// template mapping that boot hands over; the screen handling itself comes in a later step.
class ScreenManager
{
  public:
    /// Shared by every scene's manager; kept across scene reloads.
    static void SetMapping(std::shared_ptr<const UIPrefabMapping> mapping);
    /// Null until boot handed one over.
    static const std::shared_ptr<const UIPrefabMapping>& Mapping();

  private:
    static inline std::shared_ptr<const UIPrefabMapping> _prefabMapping;
};

} // namespace UI
