#pragma once

#include "Engine/Math/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

struct ScriptedTap
{
    /// Time::FrameCount() of the frame in which the touch begins (the first frame is 1).
    int frame = 0;
    /// Pixels from the bottom-left.
    Vector2 position{};
};

/// Input read from a script ("--script FILE"): one "FRAME tap X Y" per line, X and Y in pixels
/// from the bottom-left; '#' starts a comment (a whole line or the end of one) and blank lines
/// are skipped. Each tap goes through Input::InjectTap, so it reaches the game exactly as a real
/// tap would.
class ScriptedInput
{
  public:
    /// A tap takes a few bytes; a larger file is not a script (a device, a log, a mistyped name).
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;
    /// About 46 hours at 60 frames a second.
    static constexpr int kMaxFrame = 10'000'000;
    /// Far beyond any screen: a larger coordinate is a typo or garbage.
    static constexpr float kMaxCoordinate = 100000.0f;
    /// How much of a malformed line an error quotes.
    static constexpr size_t kQuoteLength = 60;

    ScriptedInput() = default;
    /// Throws std::runtime_error naming `sourceName`, the line and what is wrong with it (quoting
    /// the line, shortened).
    static ScriptedInput Parse(std::string_view text, std::string_view sourceName);
    /// Throws std::runtime_error when the file is missing, not a regular file, larger than
    /// kMaxFileBytes or unreadable, or a line is malformed.
    static ScriptedInput LoadFile(const std::filesystem::path& file);

    /// Injects the taps of `frame`; taps of frames already past are dropped.
    void Feed(int frame);
    /// In frame order (stable for taps of the same frame).
    const std::vector<ScriptedTap>& Taps() const { return _taps; }
    bool Finished() const { return _next >= _taps.size(); }

  private:
    std::vector<ScriptedTap> _taps;
    size_t _next = 0;
};

} // namespace Engine
