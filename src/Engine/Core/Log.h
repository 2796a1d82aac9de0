#pragma once

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class LogLevel
{
    Debug = 0,
    Info = 1,
    Warning = 2,
    Error = 3,
};

/// The game's log, written through spdlog to stderr. Format strings use fmt's "{}" syntax.
class Log
{
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a)
    {
        if (Enabled(LogLevel::Debug))
            Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a)
    {
        if (Enabled(LogLevel::Info))
            Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a)
    {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a)
    {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    static void Write(LogLevel level, std::string_view message);
    static bool Enabled(LogLevel level);
    /// Lines below this level are dropped (default Info).
    static void SetLevel(LogLevel level);
    /// When false, nothing reaches stderr (captures still see every line).
    static void SetConsoleEnabled(bool enabled);

    /// Adds a listener that sees every line written; returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
};

/// Records every log line while it lives (tests).
class LogCapture
{
  public:
    struct Line
    {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    /// True when some line of at least `level` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level = LogLevel::Debug) const;
    void Clear() { _lines.clear(); }

  private:
    std::vector<Line> _lines;
    int _token = 0;
};

} // namespace Engine
