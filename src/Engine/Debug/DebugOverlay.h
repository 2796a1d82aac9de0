#pragma once

#include "Engine/Core/Application.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/UI/UiDrawList.h"

#include <array>
#include <chrono>

namespace Engine
{

/// A developer panel in the top-left corner: frame rate, frame time, the time scale and the last
/// haptic pulses. The backquote key or F3 shows and hides it. The current notices (Notice::All) are
/// drawn in a band across the top of the screen whether or not the panel is shown, the panel then
/// below them. It draws through its own UI draw list, which the renderer puts over everything else.
class DebugOverlay final : public EngineService
{
  public:
    static constexpr KeyCode ToggleKey = KeyCode::F3;
    static constexpr KeyCode AlternateToggleKey = KeyCode::BackQuote;

    explicit DebugOverlay(const ApplicationOptions& options);
    ~DebugOverlay() override;

    /// Checks the toggle keys and rebuilds this frame's notices and, when shown, the panel.
    void Render() override;
    int Order() const override { return ServiceOrder::DebugOverlay; }

    static bool IsVisible();
    static void SetVisible(bool visible);
    /// This frame's notices and panel, or null while there is neither.
    static const UiDrawList* DrawList();
    /// The panel's lines as last built (tests read them).
    static const char* Text();
    /// The notices as last drawn, wrapped to the screen's width, one line each.
    static const char* NoticeText();

  private:
    void Build();
    /// Wraps the notices into the notice text; returns the number of lines.
    static int WrapNotices(int columns);

    std::chrono::steady_clock::time_point _last{};
    bool _haveLast = false;
    double _averageSeconds = 1.0 / 60.0;
};

} // namespace Engine
