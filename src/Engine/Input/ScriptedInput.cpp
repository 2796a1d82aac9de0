/*
 * Reads a text script of timed taps and plays it back into the input queue. LoadFile checks and
 * reads the file, then hands the text to Parse, which validates each line and sorts the taps by
 * frame. Feed then walks the sorted list with a cursor that only moves forward, so it expects
 * frame numbers that do not go down. Any malformed line throws, so a script is loaded whole or not
 * at all.
 */
#include "Engine/Input/ScriptedInput.h"

#include "Engine/Input/Input.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Engine
{
namespace
{
std::string_view Trim(std::string_view s)
{
    // '\r' is included because files are read in binary mode and may have Windows line ends.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The words are views into the caller's text, so that text must outlive them. Runs of blanks count
// as one separator.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number. For an int, "12px" and "12.5" fail because parsing stops before
// the end, and a value too large for the type fails instead of wrapping.
template <class T> bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

/// At most `limit` bytes of `text` for an error message, cut on a character boundary and marked
/// with an ellipsis when shortened; control bytes become '?' so a binary file cannot garble the
/// terminal.
std::string Shorten(std::string_view text, size_t limit)
{
    bool cut = text.size() > limit;
    if (cut)
    {
        size_t end = limit;
        // Steps back while the first dropped byte is a UTF-8 continuation byte. With a limit of 20
        // and a two-byte character at bytes 19 and 20, the cut moves to 19 and drops the character
        // whole.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text = text.substr(0, end);
    }
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    if (cut)
        out += "\xE2\x80\xA6"; // an ellipsis, in UTF-8
    return out;
}
} // namespace

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view sourceName)
{
    ScriptedInput script;
    int lineNumber = 0;
    size_t pos = 0;
    // The last line needs no newline: end becomes text.size(), pos goes one past it and the loop
    // stops.
    while (pos <= text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view whole = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        std::string_view line = whole;
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty())
            continue;

        // Always throws, so the checks below can rely on the earlier ones having passed. It quotes
        // the line with its comment, as the user wrote it.
        auto fail = [&](const std::string& problem) {
            throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + problem +
                                     " (expected \"FRAME tap X Y\", got \"" + Shorten(Trim(whole), kQuoteLength) +
                                     "\")");
        };
        std::vector<std::string_view> words = Words(line);
        if (words.size() != 4)
            fail("wrong number of words");
        ScriptedTap tap;
        if (!ParseNumber(words[0], tap.frame) || tap.frame < 1 || tap.frame > kMaxFrame)
            fail("the frame must be a whole number from 1 to " + std::to_string(kMaxFrame));
        if (words[1] != "tap")
            fail("unknown action '" + Shorten(words[1], 20) + "'");
        if (!ParseNumber(words[2], tap.position.x) || !ParseNumber(words[3], tap.position.y))
            fail("X and Y must be numbers");
        // from_chars reads "nan" and "inf", and NaN slips past every comparison below.
        if (!std::isfinite(tap.position.x) || !std::isfinite(tap.position.y))
            fail("X and Y must be finite numbers");
        if (tap.position.x < 0.0f || tap.position.y < 0.0f)
            fail("X and Y are pixels from the bottom-left and cannot be negative");
        if (tap.position.x > kMaxCoordinate || tap.position.y > kMaxCoordinate)
            fail("X and Y must be at most " + std::to_string(static_cast<int>(kMaxCoordinate)) + " pixels");
        script._taps.push_back(tap);
    }
    // Feed depends on ascending frames. The stable sort keeps taps of one frame in file order.
    std::stable_sort(script._taps.begin(), script._taps.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.frame < b.frame; });
    return script;
}

ScriptedInput ScriptedInput::LoadFile(const std::filesystem::path& file)
{
    const std::string name = file.string();
    // Refuse devices, pipes and folders before opening: /dev/zero would be read until memory ran out,
    // a pipe with no writer would block forever.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status))
        throw std::runtime_error("cannot read the input script '" + name +
                                 "': " + (ec ? ec.message() : std::string("no such file")));
    if (!std::filesystem::is_regular_file(status))
        throw std::runtime_error("the input script '" + name + "' is not a regular file");
    const std::string tooLarge =
        "the input script '" + name + "' is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB";
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxFileBytes)
        throw std::runtime_error(tooLarge);

    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the input script '" + name + "'");
    // The size is checked again while reading, in case the file grew since it was measured.
    std::string text;
    // file_size returns the largest possible value on failure, so nothing is reserved when ec is
    // set.
    text.reserve(ec ? 0 : static_cast<size_t>(size));
    std::array<char, 16 * 1024> chunk{};
    // The last read usually comes up short and fails, yet its bytes count: 20000 bytes arrive as
    // 16384 and then 3616, and gcount keeps the second part.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
    {
        text.append(chunk.data(), static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes)
            throw std::runtime_error(tooLarge);
    }
    // Tells a real read error from the normal end of the file, which also stops the loop.
    if (in.bad())
        throw std::runtime_error("cannot read the input script '" + name + "'");
    return Parse(text, name);
}

// With taps at frames 3, 3 and 8, Feed(3) injects two, and a Feed(9) straight after drops the
// third. A second call for the same frame injects nothing more.
void ScriptedInput::Feed(int frame)
{
    while (_next < _taps.size() && _taps[_next].frame < frame)
        ++_next;
    while (_next < _taps.size() && _taps[_next].frame == frame)
        Input::InjectTap(_taps[_next++].position);
}

} // namespace Engine
