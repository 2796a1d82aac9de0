/*
 * Makes a video by piping raw frames into a child ffmpeg process. Start checks the size, asks
 * ffmpeg which encoders it has, launches it and hands its pid and the pipe's write end to a new
 * Recorder. Render then draws and sends one frame per call, and Finish closes the pipe, which
 * tells ffmpeg to complete the file, and waits for it. _pid and _pipe go back to -1 once released,
 * so no path waits or closes twice. _failed stops further frames and makes the final answer false.
 */
#include "Recorder.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/RenderService.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace App
{
namespace
{
using Engine::Log;

// Starts ffmpeg with `args` (no shell: each element reaches it as it is) reading `input` and
// writing its standard output to `output`. It gets a process group of its own, so Ctrl+C in the
// terminal reaches only the game, which then closes the pipe and lets ffmpeg finish the file.
// Returns the pid, or -1 with errno set.
pid_t SpawnFfmpeg(const std::vector<std::string>& args, int input, int output)
{
    // Holds pointers into the strings of args, which must stay alive and unchanged until the spawn
    // returns. The casts only satisfy the char* signature; posix_spawnp does not modify the text.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("ffmpeg"));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A negative descriptor leaves that stream as the game has it. The copy made by dup2 does not
    // carry close-on-exec, so ffmpeg keeps it while the pipe's original ends close.
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The game ignores SIGPIPE while it records; ffmpeg should not inherit that.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    // Without these flags the signal set and the process group above would be ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, "ffmpeg", &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
    {
        // posix_spawnp returns its error instead of setting errno. It is stored after the two
        // destroy calls, so they cannot overwrite what the caller reads.
        errno = error;
        return -1;
    }
    return pid;
}

// Returns the raw wait status, where 0 means a normal exit with code 0, or -1 when waiting failed.
// A signal that interrupts the wait just starts it again.
int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

// Takes WaitFor's raw value, not an exit code: on Linux 256 reads as "exit status 1" and 9 as a
// signal.
std::string HowItEnded(int status)
{
    if (status < 0)
        return "an unknown status";
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// The encoders this ffmpeg was built with; empty with `error` set when it does not run.
std::string ListEncoders(std::string& error)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
    {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return {};
    }
    const pid_t pid = SpawnFfmpeg({"-hide_banner", "-loglevel", "error", "-encoders"}, -1, fds[1]);
    // Saved at once, because close may change errno.
    const int spawnError = errno;
    // The game's copy of the write end has to go before reading starts; while it is open, the loop
    // below would never see the end of the output.
    close(fds[1]);
    if (pid < 0)
    {
        close(fds[0]);
        error = spawnError == ENOENT ? "ffmpeg is not installed (scripts/install-deps installs it)"
                                     : std::string("ffmpeg does not start: ") + std::strerror(spawnError);
        return {};
    }
    std::string listed;
    char buffer[4096];
    for (;;)
    {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            listed.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    // Waiting comes after the output is drained. The other way round, ffmpeg could block on a full
    // pipe while the game waits for it to exit.
    const int status = WaitFor(pid);
    if (status != 0)
        error = "'ffmpeg -encoders' ended with " + HowItEnded(status);
    return listed;
}
} // namespace

std::string Recorder::SizeProblem(int width, int height)
{
    // 4:2:0 video shares one colour sample between two pixels each way.
    if (width % 2 != 0 || height % 2 != 0)
        return "the video needs an even width and height, not " + std::to_string(width) + "x" + std::to_string(height) +
               " (see --size)";
    return {};
}

std::unique_ptr<Recorder> Recorder::Start(const std::string& file, int width, int height, std::string& error)
{
    error = SizeProblem(width, height);
    if (!error.empty())
        return nullptr;
    // ListEncoders touches error only on failure, so the test below relies on the size check
    // having left it empty.
    const std::string encoders = ListEncoders(error);
    if (!error.empty())
        return nullptr;
    std::vector<std::string> quality;
    // The spaces match a whole name in the listing, so "libx264rgb" does not pass for libx264. The
    // encoder must stay the second element of quality, as the log line below prints quality[1].
    if (encoders.find(" libx264 ") != std::string::npos)
        quality = {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18"};
    else if (encoders.find(" mpeg4 ") != std::string::npos)
        quality = {"-c:v", "mpeg4", "-q:v", "3"};
    else
    {
        error = "this ffmpeg has neither the libx264 nor the mpeg4 encoder";
        return nullptr;
    }

    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Options before "-i" describe the input. Raw video has no header, so pixel format, size and
    // rate must be spelled out. "-y" replaces an existing file without asking, since standard
    // input carries the frames and cannot answer.
    std::vector<std::string> args = {"-hide_banner",
                                     "-loglevel",
                                     "error",
                                     "-nostats",
                                     "-y",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "rgba",
                                     "-s",
                                     size,
                                     "-r",
                                     std::to_string(kFramesPerSecond),
                                     "-i",
                                     "-"};
    args.insert(args.end(), quality.begin(), quality.end());
    // "file:" keeps a name that starts with '-' or holds a ':' from reading as an option or a protocol.
    for (const char* a : {"-pix_fmt", "yuv420p", "-movflags", "+faststart", "-f", "mp4"})
        args.emplace_back(a);
    args.push_back("file:" + file);

    // A write to a pipe whose reader has gone would end the game; with this it fails with EPIPE,
    // which Send reports.
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
    {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    const pid_t pid = SpawnFfmpeg(args, fds[0], -1);
    const int spawnError = errno;
    // Once ffmpeg holds the only read end, its exit makes a write fail with EPIPE. With this copy
    // open, writes would block as soon as the pipe filled.
    close(fds[0]);
    if (pid < 0)
    {
        close(fds[1]);
        error = std::string("ffmpeg does not start: ") + std::strerror(spawnError);
        return nullptr;
    }
    Log::Info("Recording to '{}' ({}, {} fps, {})", file, size, kFramesPerSecond, quality[1]);
    // make_unique cannot reach the private constructor. From here the object owns the process and
    // the write end.
    return std::unique_ptr<Recorder>(new Recorder(file, width, height, pid, fds[1]));
}

Recorder::Recorder(std::string file, int width, int height, pid_t pid, int pipe)
    : _file(std::move(file)), _width(width), _height(height), _pid(pid), _pipe(pipe)
{
}

Recorder::~Recorder()
{
    // Does nothing more if Finish already ran, whether called directly or through OnShutdown.
    Finish();
}

void Recorder::Render()
{
    if (_failed || _finished)
        return;
    auto* renderer =
        Engine::Application::Current() ? Engine::Application::Current()->GetService<Engine::RenderService>() : nullptr;
    if (!renderer || !renderer->RenderToImage(_frame))
    {
        Log::Error("Recording of '{}' stopped: nothing to draw with ({})", _file,
                   renderer ? renderer->Error() : "no renderer");
        // The pipe stays open here, so ffmpeg can still complete the frames it has when Finish
        // closes it; the recording counts as failed all the same.
        _failed = true;
        return;
    }
    // The stream has no frame marks: ffmpeg cuts it by size alone, at 540 x 960 x 4 = 2,073,600
    // bytes a frame for the default size. One frame of another size would shift all that follow.
    if (_frame.width != _width || _frame.height != _height)
    {
        Log::Error("Recording of '{}' stopped: a frame of {}x{} in a {}x{} video", _file, _frame.width, _frame.height,
                   _width, _height);
        _failed = true;
        return;
    }
    if (Send(_frame.rgba.data(), _frame.rgba.size()))
        ++_framesWritten;
}

bool Recorder::Send(const uint8_t* data, size_t size)
{
    while (size > 0)
    {
        // May take fewer bytes than offered, so the loop goes on from where it stopped. When
        // ffmpeg is slower than the game, this blocks and holds the run back instead of dropping
        // frames.
        const ssize_t n = write(_pipe, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            const int writeError = errno;
            // Closed before Reap: after an error other than EPIPE, ffmpeg may still be waiting for
            // input, and the wait would not end.
            close(_pipe);
            _pipe = -1;
            const std::string ended = Reap();
            if (writeError == EPIPE)
                Log::Error("ffmpeg stopped after {} frame(s) ({}); the video '{}' is incomplete", _framesWritten, ended,
                           _file);
            else
                Log::Error("Recording of '{}' stopped: {}", _file, std::strerror(writeError));
            _failed = true;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string Recorder::Reap()
{
    if (_pid < 0)
        return "an unknown status";
    const int status = WaitFor(_pid);
    // Forgotten once waited for, so Finish does not wait for the same process again.
    _pid = -1;
    _whole = status == 0;
    return HowItEnded(status);
}

bool Recorder::Finish()
{
    if (_finished)
        return _whole;
    _finished = true;
    if (_pipe >= 0)
    {
        // The end of input is what makes ffmpeg finish the file, so this must come before the wait
        // in Reap.
        close(_pipe);
        _pipe = -1;
    }
    // Skipped when Send has already collected the process, which also keeps its failure from being
    // logged twice.
    if (_pid >= 0)
    {
        const std::string ended = Reap();
        if (!_whole)
            Log::Error("ffmpeg failed writing '{}' ({})", _file, ended);
    }
    // ffmpeg can exit with 0 after Render gave up midway, so a clean exit alone does not make the
    // video whole.
    _whole = _whole && !_failed;
    if (_whole)
        Log::Info("Recorded {} frame(s) to '{}'", _framesWritten, _file);
    return _whole;
}

} // namespace App
