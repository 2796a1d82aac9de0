#include "Engine/Core/Application.h"

#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/ComponentLists.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Debug/Notice.h"
#include "Engine/Haptics/Haptics.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Prefs/SqlitePrefs.h"
#include "Engine/Tween/Tweens.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace Engine
{
namespace
{
Application* g_current = nullptr;

std::vector<EngineServices::Entry>& ServiceEntries()
{
    static std::vector<EngineServices::Entry>* entries = new std::vector<EngineServices::Entry>();
    return *entries;
}
constexpr size_t kFrameSamples = 1 << 16;

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

Application::Application(ApplicationOptions options) : _options(std::move(options))
{
    if (g_current)
        Log::Warning("A second Application was created; the first one stops being current");
    g_current = this;

    // Each run starts from a clean engine: tests create one Application after another.
    SceneManager::Reset();
    Routines::Reset();
    Tweens::Reset();
    Time::Reset();
    Notice::Clear();
    if (_options.fixedDelta > 0.0)
        Time::SetFrameClock(std::make_unique<FixedFrameClock>(_options.fixedDelta));
    else
        Time::SetFrameClock(std::make_unique<WallFrameClock>());

    Resources::SetRoot(_options.contentRoot.empty() ? std::filesystem::path(SPIRE_CONTENT_DIR) : _options.contentRoot);
    Resources::ClearCache();
    SceneManager::SetSceneSource([](Scene& scene, const std::string& path) { InstantiateScene(scene, path); });
    SceneManager::SceneLoaded().Add(Event<Scene&>::Handler::FromCallable([this](Scene& s) { OnSceneLoaded(s); }));

    if (_options.dataDir.empty())
        Prefs::SetStore(nullptr);
    else
        Prefs::SetStore(OpenSqlitePrefs(_options.dataDir / "prefs.sqlite"));

    _frameMs.assign(kFrameSamples, 0.0f);
    // A window reports its real drawable size once it is open; headless, this is the screen.
    Screen::SetResolution(_options.width, _options.height);
    Platform::Reset(_options.targetFrameRate);
    Haptics::Reset();

    for (const EngineServices::Entry& entry : EngineServices::All())
    {
        if (std::find(_options.disabledServices.begin(), _options.disabledServices.end(), entry.name) !=
            _options.disabledServices.end())
            continue;
        if (auto service = entry.factory(_options))
            _services.push_back(std::move(service));
    }
    SortServices();
}

void Application::SortServices()
{
    std::stable_sort(_services.begin(), _services.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

bool EngineServices::Register(const char* name, EngineServiceFactory factory)
{
    ServiceEntries().push_back({name, factory});
    return true;
}

const std::vector<EngineServices::Entry>& EngineServices::All()
{
    return ServiceEntries();
}

Application::~Application()
{
    for (auto& s : _services)
        s->OnShutdown();
    // Scenes go before the services their components may still talk to.
    Prefs::Save();
    Tweens::Reset();
    Routines::Reset();
    SceneManager::Reset();
    // Last started, first gone: the renderer goes before the window it draws into.
    while (!_services.empty())
        _services.pop_back();
    Prefs::SetStore(nullptr);
    if (g_current == this)
        g_current = nullptr;
}

Application* Application::Current()
{
    return g_current;
}

EngineService& Application::AddService(std::unique_ptr<EngineService> service)
{
    EngineService& added = *service;
    _services.push_back(std::move(service));
    SortServices();
    return added;
}

bool Application::Boot()
{
    _booted = true;
    return SceneManager::LoadSceneNow(_options.startScene);
}

void Application::OnSceneLoaded(Scene& scene)
{
    _sceneLoads.push_back({scene.Name(), Time::FrameCount(), Time::RealTimeAsDouble()});
    Log::Info("Scene '{}' loaded (frame {})", scene.Name(), Time::FrameCount());
}

void Application::RunFrame()
{
    const double startMs = NowMs();
    Time::BeginFrame();

    // 1. Frame start, then input and lifecycle. What runs on real time (audio mixing, the SDK's
    // clock) reads no input and goes first, so an advert the SDK has just opened or closed is
    // settled before this frame's touches reach the UI.
    for (auto& s : _services)
        s->FrameStart();
    for (auto& s : _services)
        s->PollInput();
    Resources::ProcessAsync();

    // 2. Fixed steps on the scaled clock; the step length itself is game time.
    _fixedAccumulator += Time::DeltaTime();
    const float fixedDt = Time::FixedDeltaTime();
    // Bounded so a long frame cannot snowball into ever more physics work.
    int steps = 0;
    const int maxSteps = static_cast<int>(Time::MaximumDeltaTime * 100.0f / fixedDt) + 1;
    while (_fixedAccumulator >= fixedDt && steps < maxSteps)
    {
        Time::BeginFixedStep();
        SceneManager::RunFixedUpdates();
        for (auto& s : _services)
            s->FixedStep(fixedDt);
        Time::EndFixedStep();
        _fixedAccumulator -= fixedDt;
        ++steps;
    }
    if (steps == maxSteps)
        _fixedAccumulator = 0.0;

    // 3. Start, Update, then the automatically updated tweens.
    SceneManager::RunStarts();
    SceneManager::RunUpdates();
    Tweens::AutoUpdate(Time::DeltaTime(), Time::UnscaledDeltaTime());

    // 4. Routines.
    Routines::ResumeFrameStep();

    // 5. LateUpdate.
    SceneManager::RunLateUpdates();

    // 6. End of frame.
    Routines::ResumeEndOfFrame();
    SceneManager::EndOfFrame();
    if (_quit)
        Prefs::Save();
    else
        Prefs::EndFrame();

    // 7. Render.
    for (auto& s : _services)
        s->Render();

    ++_framesRun;
    double cost = NowMs() - startMs;
    _frameMs[_frameMsNext] = static_cast<float>(cost);
    _frameMsNext = (_frameMsNext + 1) % kFrameSamples;
    _frameMsFull = _frameMsFull || _frameMsNext == 0;
    _frameMsMax = std::max(_frameMsMax, cost);
    _lastFrameMs = cost;
}

int Application::Run(int maxFrames, bool (*stop)())
{
    if (!_booted)
        Boot();
    int frames = 0;
    using SteadyClock = std::chrono::steady_clock;
    SteadyClock::time_point next = SteadyClock::now();
    while (!_quit && (maxFrames <= 0 || frames < maxFrames) && !(stop && stop()))
    {
        RunFrame();
        ++frames;
        // A window is paced to the target frame rate; headless runs go as fast as they can.
        const int fps = Platform::TargetFrameRate();
        if (_options.headless || fps <= 0)
            continue;
        const auto period = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps));
        next += period;
        const SteadyClock::time_point now = SteadyClock::now();
        if (next + period < now)
            next = now; // far behind (a stall): start afresh rather than rush to catch up
        else
            std::this_thread::sleep_until(next);
    }
    Prefs::Save();
    return frames;
}

void Application::Quit()
{
    if (g_current)
        g_current->_quit = true;
}

void Application::SetPaused(bool paused)
{
    if (_paused == paused)
        return;
    _paused = paused;
    // A paused app may be killed without another frame: keep what was earned.
    Prefs::Save();
    for (auto& s : _services)
        s->OnPause(paused);
}

double Application::FrameMsPercentile(double percentile) const
{
    size_t count = _frameMsFull ? kFrameSamples : _frameMsNext;
    if (count == 0)
        return 0.0;
    std::vector<float> sorted(_frameMs.begin(), _frameMs.begin() + static_cast<std::ptrdiff_t>(count));
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank.
    double rank = std::clamp(percentile, 0.0, 100.0) / 100.0 * static_cast<double>(count);
    size_t index = rank <= 1.0 ? 0 : static_cast<size_t>(std::ceil(rank)) - 1;
    return sorted[std::min(index, count - 1)];
}

} // namespace Engine
