/*
 * Answers questions about the machine from uname, sysconf and /etc/os-release, and keeps the frame
 * rate, stay-awake, pause and focus state in file-level globals. The window backend reports pause
 * and focus through the Notify methods, which ignore repeats, store the new state and then raise
 * the matching event. Reset restores the state and empties both events, so listeners must
 * subscribe after it.
 */
#include "Engine/Platform/Platform.h"

#include "Engine/Core/Application.h"

#include <fstream>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace Engine
{
namespace
{
int g_targetFrameRate = 60;
bool g_neverSleep = false;
bool g_paused = false;
bool g_focused = true;

// Returns the first PRETTY_NAME value without its quotes, or an empty string if the file or the
// entry is missing. The 12 is the length of "PRETTY_NAME=", and the size check keeps a lone quote
// from passing as a pair.
std::string ReadOsRelease()
{
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line))
    {
        if (line.rfind("PRETTY_NAME=", 0) == 0)
        {
            std::string value = line.substr(12);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return {};
}
} // namespace

PlatformKind Platform::Kind()
{
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__)
    return PlatformKind::MacDesktop;
#elif defined(_WIN32)
    return PlatformKind::WindowsDesktop;
#else
    return PlatformKind::LinuxDesktop;
#endif
}

bool Platform::IsMobile()
{
    PlatformKind kind = Kind();
    return kind == PlatformKind::Android || kind == PlatformKind::IPhone;
}

const std::string& Platform::OperatingSystem()
{
    // Built on the first call and kept, so the returned reference stays valid and the file is read
    // once.
    static const std::string description = [] {
        std::string text;
        utsname name{};
        if (uname(&name) == 0)
            text = std::string(name.sysname) + " " + name.release;
        else
            text = "Unknown";
        std::string distribution = ReadOsRelease();
        if (!distribution.empty())
            text += " (" + distribution + ")";
        return text;
    }();
    return description;
}

const std::string& Platform::DeviceModel()
{
    static const std::string model = [] {
        utsname name{};
        if (uname(&name) == 0)
            return std::string(name.machine) + " desktop";
        return std::string("desktop");
    }();
    return model;
}

int Platform::ProcessorCount()
{
    // The standard library returns 0 when it cannot tell, so callers get at least 1.
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

int Platform::SystemMemoryMegabytes()
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying because long has 32 bits on some targets. 2097152 pages of 4096
    // bytes give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

int Platform::TargetFrameRate()
{
    return g_targetFrameRate;
}

void Platform::SetTargetFrameRate(int framesPerSecond)
{
    g_targetFrameRate = framesPerSecond;
}

bool Platform::NeverSleep()
{
    return g_neverSleep;
}

void Platform::SetNeverSleep(bool neverSleep)
{
    // The window backend reads this each frame and keeps the screen saver off while it is set.
    g_neverSleep = neverSleep;
}

bool Platform::IsPaused()
{
    return g_paused;
}

bool Platform::HasFocus()
{
    return g_focused;
}

Event<bool>& Platform::PauseChanged()
{
    static Event<bool> event;
    return event;
}

Event<bool>& Platform::FocusChanged()
{
    static Event<bool> event;
    return event;
}

void Platform::NotifyPaused(bool paused)
{
    // Minimising can bring both a minimised and a hidden event; the second one stops here.
    if (g_paused == paused)
        return;
    // Stored before anyone is told, so a listener calling IsPaused already sees the new value.
    g_paused = paused;
    // The application saves preferences before anyone hears about the pause.
    if (Application* app = Application::Current())
        app->SetPaused(paused);
    PauseChanged().Invoke(paused);
}

void Platform::NotifyFocus(bool focused)
{
    if (g_focused == focused)
        return;
    g_focused = focused;
    FocusChanged().Invoke(focused);
}

// Raises no event, even if the application was paused or out of focus.
void Platform::Reset(int targetFrameRate)
{
    g_targetFrameRate = targetFrameRate;
    g_neverSleep = false;
    g_paused = false;
    g_focused = true;
    PauseChanged().Clear();
    FocusChanged().Clear();
}

} // namespace Engine
