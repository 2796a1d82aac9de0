#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Testing
{

struct SpireRun
{
    /// The exit status, or -1 when the process did not exit by itself (see `signal`).
    int exitCode = -1;
    /// The signal that ended the process, 0 when it exited.
    int signal = 0;
    /// stdout and stderr together.
    std::string output;
};

/// Runs the built `spire` binary with `args` (already quoted as needed), never on a real display.
/// `environment` is put before the binary as `NAME=value` words (quoted as needed).
SpireRun RunSpire(const std::string& args, const std::string& environment = {});
/// Runs a shell command line as it is, collecting stdout and stderr (append "2>&1" for both).
SpireRun RunCommand(const std::string& command);
/// A path in single quotes for a shell command line.
std::string Quote(const std::filesystem::path& path);

/// The stored value of `key` in a saves database as sqlite3 prints it, "" when it is missing.
std::string PrefValue(const std::filesystem::path& db, const std::string& key);
/// Writes whole-number saves into DATA_DIR/prefs.sqlite (made with the game's table if missing),
/// as a player who got that far would have them.
void SetIntPrefs(const std::filesystem::path& dataDir, const std::vector<std::pair<std::string, int>>& values);

/// `spire` running in the background (never on a real display), its stdout and stderr going to
/// `outputFile`; `environment` as for RunSpire. Killed outright if it still runs when this goes away.
class SpireChild
{
  public:
    SpireChild(const std::string& args, std::filesystem::path outputFile, const std::string& environment = {});
    ~SpireChild();
    SpireChild(const SpireChild&) = delete;
    SpireChild& operator=(const SpireChild&) = delete;

    /// Waits until the output contains `fragment`; false when the time ran out or spire ended first.
    bool WaitForOutput(std::string_view fragment, double timeoutSeconds);
    void Signal(int signal);
    /// Waits for the end; after `timeoutSeconds` the process is killed and reported as such.
    SpireRun Wait(double timeoutSeconds);
    std::string Output() const;
    pid_t Pid() const { return _pid; }

  private:
    bool Reap(bool block);

    pid_t _pid = -1;
    std::filesystem::path _outputFile;
    bool _ended = false;
    SpireRun _run;
};

} // namespace Testing
