#pragma once

#include <filesystem>
#include <string>

namespace Testing
{

struct SpireRun
{
    int exitCode = -1;
    /// stdout and stderr together.
    std::string output;
};

/// Runs the built `spire` binary with `args` (already quoted as needed), never on a real display.
SpireRun RunSpire(const std::string& args);
/// A path in single quotes for a shell command line.
std::string Quote(const std::filesystem::path& path);

} // namespace Testing
