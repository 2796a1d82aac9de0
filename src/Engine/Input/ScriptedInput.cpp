#include "Engine/Input/ScriptedInput.h"

#include "Engine/Input/Input.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine
{
namespace
{
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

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

template <class T> bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
} // namespace

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view sourceName)
{
    ScriptedInput script;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;

        auto fail = [&](const std::string& problem) {
            throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + problem +
                                     " (expected \"FRAME tap X Y\", got \"" + std::string(line) + "\")");
        };
        std::vector<std::string_view> words = Words(line);
        if (words.size() != 4)
            fail("wrong number of words");
        ScriptedTap tap;
        if (!ParseNumber(words[0], tap.frame) || tap.frame < 1)
            fail("the frame must be a whole number from 1");
        if (words[1] != "tap")
            fail("unknown action '" + std::string(words[1]) + "'");
        if (!ParseNumber(words[2], tap.position.x) || !ParseNumber(words[3], tap.position.y))
            fail("X and Y must be numbers");
        if (tap.position.x < 0.0f || tap.position.y < 0.0f)
            fail("X and Y are pixels from the bottom-left and cannot be negative");
        script._taps.push_back(tap);
    }
    std::stable_sort(script._taps.begin(), script._taps.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.frame < b.frame; });
    return script;
}

ScriptedInput ScriptedInput::LoadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the input script '" + file.string() + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

void ScriptedInput::Feed(int frame)
{
    while (_next < _taps.size() && _taps[_next].frame < frame)
        ++_next;
    while (_next < _taps.size() && _taps[_next].frame == frame)
        Input::InjectTap(_taps[_next++].position);
}

} // namespace Engine
