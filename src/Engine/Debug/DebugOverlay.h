#pragma once

#include "Engine/Core/Application.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/UI/UiDrawList.h"

#include <array>
#include <chrono>

namespace Engine
{

/// A developer panel in the top-left corner: frame rate, frame time, the time scale and the last
/// haptic pulses. The backquote key or F3 shows and hides it. It draws through its own UI draw
/// list, which the renderer puts over everything else.
class DebugOverlay final : public EngineService
{
  public:
    static constexpr KeyCode ToggleKey = KeyCode::F3;
    static constexpr KeyCode AlternateToggleKey = KeyCode::BackQuote;

    explicit DebugOverlay(const ApplicationOptions& options);
    ~DebugOverlay() override;

    /// Checks the toggle keys and, when shown, rebuilds the panel for this frame.
    void Render() override;
    int Order() const override { return ServiceOrder::DebugOverlay; }

    static bool IsVisible();
    static void SetVisible(bool visible);
    /// This frame's panel, or null while hidden.
    static const UiDrawList* DrawList();
    /// The panel's lines as last built (tests read them).
    static const char* Text();

  private:
    void Build();

    std::chrono::steady_clock::time_point _last{};
    bool _haveLast = false;
    double _averageSeconds = 1.0 / 60.0;
};

} // namespace Engine
