/*
 * Filters log lines by level and passes those that remain to stderr, through spdlog, and to the
 * registered sinks. Both outputs share one process-wide LogState, and LogCapture is a sink that
 * stores lines for as long as it lives.
 */
#include "Engine/Core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace Engine
{
namespace
{
struct LogState
{
    LogLevel level = LogLevel::Info;
    bool console = true;
    int nextToken = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
    std::shared_ptr<spdlog::logger> logger;

    spdlog::logger& Logger()
    {
        if (!logger)
        {
            logger = spdlog::stderr_color_st("spire");
            logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
            // spdlog's own filter is opened fully so that Write alone decides; at spdlog's default
            // level, Debug lines would be lost here.
            logger->set_level(spdlog::level::trace);
        }
        return *logger;
    }
};

LogState& Logging()
{
    // Never deleted, so logging still works from static destructors at exit.
    static LogState* state = new LogState();
    return *state;
}

spdlog::level::level_enum ToSpd(LogLevel level)
{
    switch (level)
    {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}
} // namespace

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& s = Logging();
    // Applies to sinks as well as the console, whereas the console flag below affects stderr only.
    if (level < s.level && level != LogLevel::Error)
        return;
    // The message is passed as an argument, so braces inside it are printed and not parsed as a
    // format.
    if (s.console)
        s.Logger().log(ToSpd(level), "{}", message);
    // Index loop: a sink may add another sink while it runs.
    for (size_t i = 0; i < s.sinks.size(); ++i)
        s.sinks[i].second(level, message);
}

bool Log::Enabled(LogLevel level)
{
    // Debug and Info ask this before formatting, so a dropped line costs no formatting.
    return level >= Logging().level;
}

void Log::SetLevel(LogLevel level)
{
    Logging().level = level;
}

void Log::SetConsoleEnabled(bool enabled)
{
    Logging().console = enabled;
}

int Log::AddSink(Sink sink)
{
    LogState& s = Logging();
    // Tokens start at 1, so a token of 0 matches no sink.
    int token = s.nextToken++;
    s.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token)
{
    auto& sinks = Logging().sinks;
    std::erase_if(sinks, [token](const auto& p) { return p.first == token; });
}

LogCapture::LogCapture()
{
    // The sink holds this object's address, so the destructor must remove it. The text is copied
    // because the view need not outlive the call.
    _token = Log::AddSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture()
{
    Log::RemoveSink(_token);
}

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const
{
    for (const Line& line : _lines)
        if (line.level >= level && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace Engine
