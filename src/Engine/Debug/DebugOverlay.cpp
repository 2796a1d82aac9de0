/*
 * Measures the time between renders, handles the toggle keys and builds a draw list holding the
 * notice band and the developer panel. The list, its text buffers and the visibility flag live in
 * one static state, which lets the static accessors work without an instance. Render updates the
 * average and the toggle first, then calls Build if there is something to show; otherwise it marks
 * the list as not built, and DrawList returns null. Build clears and refills the same list, so a
 * pointer from DrawList shows new contents after the next build.
 */
#include "Engine/Debug/DebugOverlay.h"

#include "Engine/Core/Time.h"
#include "Engine/Debug/BitmapFont.h"
#include "Engine/Debug/Notice.h"
#include "Engine/Haptics/Haptics.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Screen.h"

#include <algorithm>
#include <cstdio>

namespace Engine
{
namespace
{
struct OverlayState
{
    bool visible = false;
    bool built = false;
    UiDrawList list;
    std::array<char, 512> text{};
    std::array<char, 2048> notices{};
};

OverlayState& Overlay()
{
    static OverlayState state;
    return state;
}

// The texture coordinates are all zero because rectangles are drawn by commands with texture -1.
void AddRect(UiDrawList& list, float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const auto base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({x0, y0, 0.0f, 0.0f, r, g, b, a});
    list.vertices.push_back({x1, y0, 0.0f, 0.0f, r, g, b, a});
    list.vertices.push_back({x1, y1, 0.0f, 0.0f, r, g, b, a});
    list.vertices.push_back({x0, y1, 0.0f, 0.0f, r, g, b, a});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
        list.indices.push_back(base + k);
}

/// Draws the indices added since `firstIndex` with `texture` (-1: untextured).
void AddCommand(UiDrawList& list, uint32_t firstIndex, int texture)
{
    UiDrawCommand command;
    command.texture = texture;
    command.firstIndex = firstIndex;
    command.indexCount = static_cast<uint32_t>(list.indices.size()) - firstIndex;
    list.commands.push_back(command);
}

// Counts newlines, so it relies on each line of the panel text ending with one.
int CountLines(const char* text)
{
    int lines = 0;
    for (const char* c = text; *c; ++c)
        lines += *c == '\n';
    return lines;
}
} // namespace

SPIRE_ENGINE_SERVICE(DebugOverlay, [](const ApplicationOptions& options) -> std::unique_ptr<EngineService> {
    return std::make_unique<DebugOverlay>(options);
});

DebugOverlay::DebugOverlay(const ApplicationOptions&)
{
    // The state outlives any one overlay, so a new instance has to reset what an earlier one left
    // behind.
    OverlayState& s = Overlay();
    s.visible = false;
    s.built = false;
    s.list.Clear();
    s.list.vertices.reserve(4096);
    s.list.indices.reserve(6144);
    s.list.commands.reserve(4);
    // Text commands in Build use texture index 0, which is the font atlas.
    if (s.list.textures.empty())
        s.list.textures.push_back(BitmapFont::Texture());
}

DebugOverlay::~DebugOverlay()
{
    Overlay().visible = false;
    Overlay().built = false;
}

bool DebugOverlay::IsVisible()
{
    return Overlay().visible;
}

void DebugOverlay::SetVisible(bool visible)
{
    Overlay().visible = visible;
    // Hiding withdraws the whole list at once, notices included, until a later Render builds it
    // again. Showing takes effect at the next Render.
    if (!visible)
        Overlay().built = false;
}

const UiDrawList* DebugOverlay::DrawList()
{
    return Overlay().built ? &Overlay().list : nullptr;
}

const char* DebugOverlay::Text()
{
    return Overlay().text.data();
}

const char* DebugOverlay::NoticeText()
{
    return Overlay().notices.data();
}

// Needs a positive width, since a line of zero columns would consume no text; Build passes at
// least 8. Text that does not fit the buffer is dropped.
int DebugOverlay::WrapNotices(int columns)
{
    std::array<char, 2048>& out = Overlay().notices;
    const std::size_t capacity = out.size() - 1;
    std::size_t n = 0;
    int lines = 0;
    for (const std::string& notice : Notice::All())
    {
        // Greedy word wrap; a word longer than a line is cut.
        std::size_t at = 0;
        // The margin of two leaves room for a line's newline and the final terminator, even when
        // the copy below stops early.
        while (at < notice.size() && n + 2 < capacity)
        {
            while (at < notice.size() && notice[at] == ' ')
                ++at;
            // Only spaces were left, so no empty line is added.
            if (at >= notice.size())
                break;
            std::size_t end = std::min(notice.size(), at + static_cast<std::size_t>(columns));
            // The line would end inside a word, so it backs up to the last space. With 10 columns,
            // "SAVE NOT KEPT" has 'E' at index 10 and the space at 8 becomes the end, giving "SAVE
            // NOT" and then "KEPT". A space before the line's start does not count, and the word
            // is cut instead.
            if (end < notice.size() && notice[end] != ' ')
            {
                const std::size_t space = notice.rfind(' ', end);
                if (space != std::string::npos && space > at)
                    end = space;
            }
            // A newline inside a notice becomes a space, so the returned count matches the lines
            // that are drawn.
            for (std::size_t i = at; i < end && n + 2 < capacity; ++i)
                out[n++] = notice[i] == '\n' ? ' ' : notice[i];
            out[n++] = '\n';
            ++lines;
            at = end;
        }
    }
    out[n] = '\0';
    return lines;
}

void DebugOverlay::Render()
{
    // Frame rate from the wall clock between renders: what the player actually sees.
    const auto now = std::chrono::steady_clock::now();
    if (_haveLast)
    {
        const double seconds = std::chrono::duration<double>(now - _last).count();
        // Moves a tenth of the way to each new sample to steady the reading: from 16.67 ms, one 50
        // ms frame raises the average to 20 ms, shown as 50 FPS.
        _averageSeconds += (seconds - _averageSeconds) * 0.1;
    }
    _last = now;
    _haveLast = true;

    // Handled before the build decision, so a key press takes effect in this same frame.
    if (Input::GetKeyDown(ToggleKey) || Input::GetKeyDown(AlternateToggleKey))
        SetVisible(!IsVisible());
    if (IsVisible() || !Notice::All().empty())
        Build();
    else
        Overlay().built = false;
}

void DebugOverlay::Build()
{
    OverlayState& s = Overlay();
    const double frameMs = _averageSeconds * 1000.0;
    const double fps = _averageSeconds > 0.0 ? 1.0 / _averageSeconds : 0.0;
    const Application* app = Application::Current();
    int n = std::snprintf(s.text.data(), s.text.size(), "FPS %.1f\nFRAME %.2f MS\nCPU %.2f MS\nTIME SCALE %.2f\n", fps,
                          frameMs, app ? app->LastFrameMs() : 0.0, static_cast<double>(Time::TimeScale()));
    const int recorded = Haptics::RecordedCount();
    n += std::snprintf(s.text.data() + n, s.text.size() - static_cast<size_t>(n), "HAPTICS %s %d\n",
                       Haptics::HapticsEnabled() ? "ON" : "OFF", Haptics::TotalPlayed());
    // Lists up to three pulses, newest first: with 10 recorded, indices 9, 8 and 7. The room check
    // keeps the size passed to snprintf positive.
    for (int i = recorded - 1; i >= 0 && i >= recorded - 3 && n < static_cast<int>(s.text.size()) - 40; --i)
    {
        const HapticPulse& p = Haptics::Recorded(i);
        n += std::snprintf(s.text.data() + n, s.text.size() - static_cast<size_t>(n), "%c %.2f/%.2f %.2fS #%d\n",
                           p.kind == HapticKind::Transient ? 'T' : 'C', static_cast<double>(p.intensity),
                           static_cast<double>(p.sharpness), static_cast<double>(p.duration), p.frame);
    }

    // A whole-number scale keeps font pixels even. A height of 1080 gives 2 and 1600 gives 4.
    const float scale = Mathf::Max(2.0f, Mathf::Floor(static_cast<float>(Screen::Height()) / 400.0f));
    const float margin = 4.0f * scale;
    const float screenWidth = static_cast<float>(Screen::Width());
    const float lineHeight = BitmapFont::CellHeight * scale;
    float top = static_cast<float>(Screen::Height()) - margin;
    s.list.Clear();

    // Notices first, across the top in a band of their own: the player has to read them.
    s.notices[0] = '\0';
    if (!Notice::All().empty())
    {
        // At 1920x1080 the scale is 2 and the margin 8, so (1920 - 16) / 12 gives 158 columns.
        const int columns =
            Mathf::Max(8, static_cast<int>((screenWidth - 2.0f * margin) / (BitmapFont::CellWidth * scale)));
        const int lines = WrapNotices(columns);
        const float bottom = top - static_cast<float>(lines) * lineHeight - margin * 0.5f;
        AddRect(s.list, 0.0f, bottom, screenWidth, top + margin, 110, 16, 16, 230);
        // The list was just cleared, so the band starts at index 0. Its command precedes the
        // text's, which puts the text on top.
        AddCommand(s.list, 0, -1);
        const auto firstText = static_cast<uint32_t>(s.list.indices.size());
        BitmapFont::AppendText(s.list, s.notices.data(), margin, top, scale, 255, 240, 200, 255);
        AddCommand(s.list, firstText, 0);
        // Leaves a gap of one margin between the band and the panel, whose background reaches half
        // a margin above top.
        top = bottom - margin * 1.5f;
    }

    if (IsVisible())
    {
        const float x = margin;
        const char* text = s.text.data();
        const float width = BitmapFont::TextWidth(text, scale);
        const int lines = CountLines(text);
        const auto firstPanel = static_cast<uint32_t>(s.list.indices.size());
        AddRect(s.list, x - margin * 0.5f, top - static_cast<float>(lines) * lineHeight - margin * 0.5f,
                x + width + margin * 0.5f, top + margin * 0.5f, 0, 0, 0, 160);
        AddCommand(s.list, firstPanel, -1);
        const auto firstText = static_cast<uint32_t>(s.list.indices.size());
        BitmapFont::AppendText(s.list, text, x, top, scale, 120, 255, 140, 255);
        AddCommand(s.list, firstText, 0);
    }
    s.built = true;
}

} // namespace Engine
