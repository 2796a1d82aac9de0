#include "Support/SpireProcess.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace Testing
{

SpireRun RunSpire(const std::string& args)
{
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(SPIRE_BINARY) + " " + args + " 2>&1";
    SpireRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quote(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

} // namespace Testing
