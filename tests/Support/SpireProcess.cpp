/*
 * Runs shell commands and the spire binary for tests, either to completion or in the background.
 * Blocking runs collect output through a pipe, while a background child writes to a file that is
 * polled for text. Both turn the wait status into a SpireRun through the same decoder. A child is
 * reaped once, and the ended flag then guards every later wait or signal.
 */
#include "Support/SpireProcess.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Testing
{
namespace
{
std::string CommandFor(const std::string& args, const std::string& environment)
{
    // The display variables are removed first; env then reads NAME=value words up to the first
    // other word, the binary.
    return "env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " " + std::string(SPIRE_BINARY) + " " + args;
}

// Exit status 3 gives exitCode 3 and signal 0; death by SIGKILL gives -1 and 9.
void Decode(int status, SpireRun& run)
{
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}
} // namespace

SpireRun RunSpire(const std::string& args, const std::string& environment)
{
    return RunCommand(CommandFor(args, environment) + " 2>&1");
}

std::string PrefValue(const std::filesystem::path& db, const std::string& key)
{
    const SpireRun run = RunCommand("sqlite3 " + Quote(db) + " \"select value from prefs where key='" + key + "'\"");
    std::string value = run.output;
    // sqlite3 ends its row with a newline, which is not part of the value.
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
        value.pop_back();
    return value;
}

void SetIntPrefs(const std::filesystem::path& dataDir, const std::vector<std::pair<std::string, int>>& values)
{
    std::filesystem::create_directories(dataDir);
    std::string sql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                      "('int','float','string')), value NOT NULL);";
    // The primary key makes REPLACE overwrite an earlier row, so the last duplicate key wins.
    for (const auto& [key, value] : values)
        sql += "INSERT OR REPLACE INTO prefs VALUES('" + key + "', 'int', " + std::to_string(value) + ");";
    RunCommand("sqlite3 " + Quote(dataDir / "prefs.sqlite") + " \"" + sql + "\"");
}

SpireRun RunCommand(const std::string& command)
{
    SpireRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    size_t n;
    // Reads to end of file before pclose, so a command with much output cannot stall on a full
    // pipe.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    Decode(pclose(pipe), run);
    return run;
}

std::string Quote(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

SpireChild::SpireChild(const std::string& args, std::filesystem::path outputFile, const std::string& environment)
    : _outputFile(std::move(outputFile))
{
    // `exec` all the way down (the shell, then env): the pid is spire's own, so signals reach it.
    const std::string command = "exec " + CommandFor(args, environment) + " >" + Quote(_outputFile) + " 2>&1";
    _pid = fork();
    if (_pid == 0)
    {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    // A failed fork counts as ended, since kill with pid -1 would signal every process it may
    // reach.
    _ended = _pid < 0;
}

SpireChild::~SpireChild()
{
    if (_ended)
        return;
    kill(_pid, SIGKILL);
    Reap(true);
}

bool SpireChild::Reap(bool block)
{
    // After reaping, the system may reuse the pid, so it must not be waited on again.
    if (_ended)
        return true;
    int status = 0;
    const pid_t got = waitpid(_pid, &status, block ? 0 : WNOHANG);
    if (got != _pid)
        return false;
    Decode(status, _run);
    _ended = true;
    return true;
}

std::string SpireChild::Output() const
{
    // A file the shell has not created yet reads as empty text, so polling can start at once.
    std::ifstream in(_outputFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SpireChild::WaitForOutput(std::string_view fragment, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (Output().find(fragment) != std::string::npos)
            return true;
        // Reads once more after the end, as the fragment may have arrived between the last read
        // and the exit.
        if (Reap(false))
            return Output().find(fragment) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void SpireChild::Signal(int signal)
{
    if (!_ended)
        kill(_pid, signal);
}

SpireRun SpireChild::Wait(double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!Reap(false) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!_ended)
    {
        // The blocking reap collects the killed process, so the result normally shows signal 9 and
        // the output so far.
        kill(_pid, SIGKILL);
        Reap(true);
    }
    _run.output = Output();
    return _run;
}

} // namespace Testing
