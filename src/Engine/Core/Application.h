#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

/// Where each service runs in every hook, lowest first. One list, so that no two services share
/// a place and every place says why it is there; a service that names none gets Default.
namespace ServiceOrder
{
/// The window: pumps its events (quit, pause, resize, raw input) before anything reads them.
inline constexpr int Platform = -10;
/// Turns this frame's queued touches, mouse and keys (window or script) into Input.
inline constexpr int Input = 0;
/// The game's own services (the publisher SDK stand-in): after the engine's input, before physics.
inline constexpr int Game = 50;
/// The autoplay bot: its FrameStart reads what the last frame left, after the SDK's clock has
/// settled any advert, and queues its taps for this frame's input.
inline constexpr int Autoplay = 60;
/// One world step per fixed step, contact callbacks after it.
inline constexpr int Physics = 100;
/// Keeps playing sounds in step with the mixer.
inline constexpr int Audio = 200;
/// Services without a place of their own (tests' fakes).
inline constexpr int Default = 500;
/// The debug panel; it draws through its own list, which the renderer puts over everything.
inline constexpr int DebugOverlay = 840;
/// After input, so this frame's touches reach the UI before any Update asks about them; builds
/// the UI's draw list before the renderer draws it.
inline constexpr int Ui = 850;
/// Records a hash of the state the frame left (the run summary), before it is drawn.
inline constexpr int StateHash = 890;
/// Last: draws what everything before it left for this frame.
inline constexpr int Render = 900;
} // namespace ServiceOrder

/// A subsystem plugged into the frame loop (physics, input, rendering, audio arrive as these).
class EngineService
{
  public:
    virtual ~EngineService() = default;
    /// Frame step 1, first thing: things that run on real time whatever input says (audio
    /// mixing, the SDK's clock).
    virtual void FrameStart() {}
    /// Frame step 1, after every service's FrameStart: window events and input.
    virtual void PollInput() {}
    /// Frame step 2, once per fixed step after FixedUpdate; `dt` is the fixed step in game seconds.
    virtual void FixedStep(float dt) { (void)dt; }
    /// Frame step 7.
    virtual void Render() {}
    /// The application lost or regained the foreground.
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void OnShutdown() {}
    /// Lower runs first in every hook; see ServiceOrder.
    virtual int Order() const { return ServiceOrder::Default; }
};

struct ApplicationOptions;
/// Makes a service for a starting application, or null to stay out (e.g. a window when headless).
using EngineServiceFactory = std::unique_ptr<EngineService> (*)(const ApplicationOptions& options);

/// Services that join every Application on their own: each subsystem registers a factory next to
/// its service class, so the frame loop needs no edit when one arrives.
class EngineServices
{
  public:
    static bool Register(const char* name, EngineServiceFactory factory);
    struct Entry
    {
        const char* name;
        EngineServiceFactory factory;
    };
    static const std::vector<Entry>& All();
};

/// At namespace scope in a .cpp: SPIRE_ENGINE_SERVICE(PhysicsService, [](const ApplicationOptions&) {...})
#define SPIRE_ENGINE_SERVICE(Name, Factory)                                                                            \
    static const bool spireServiceRegistered_##Name = ::Engine::EngineServices::Register(#Name, Factory)

struct ApplicationOptions
{
    /// No window and no sound device; GL only offscreen, when a frame is to be drawn (screenshots).
    bool headless = true;
    /// Fixed frame length in real seconds; 0 or less uses the wall clock.
    double fixedDelta = 1.0 / 60.0;
    /// Content root (content/Resources); empty uses the tree the binary was built from.
    std::filesystem::path contentRoot;
    /// Where prefs.sqlite lives; empty keeps preferences in memory.
    std::filesystem::path dataDir;
    /// First scene.
    std::string startScene = "Scenes/LoadingScene";
    /// Window size in pixels (portrait by default; the virtual screen when headless) and the frame
    /// rate a window is paced to (0: unpaced). Headless runs are never paced.
    int width = 540;
    int height = 960;
    int targetFrameRate = 60;
    /// Headless, but draw every frame offscreen anyway (benchmarks and pixel tests).
    bool offscreen = false;
    /// Render this frame to a PNG file (works headless through offscreen GL).
    std::string screenshotPath;
    int screenshotFrame = 1;
    /// Scripted input ("FRAME tap X Y" lines).
    std::string scriptPath;
    /// Services by name that this run must not start (tests that bring their own).
    std::vector<std::string> disabledServices;
};

struct SceneLoadRecord
{
    std::string scene;
    int frame = 0;
    double realTime = 0.0;
};

/// Owns the engine's global state for one run and drives the frame loop:
/// 1 frame start, then input (every service's FrameStart, then every service's PollInput, each in
/// ServiceOrder), 2 fixed steps (FixedUpdate, physics), 3 Start + Update (+ automatic tweens),
/// 4 routines, 5 LateUpdate, 6 end of frame (end-of-frame routines, destroys, scene load,
/// preferences commit), 7 render. Everything runs on the calling thread.
class Application
{
  public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The running application, or null.
    static Application* Current();

    /// Loads the start scene. False when it could not be loaded (the error is logged).
    bool Boot();
    void RunFrame();
    /// Runs frames until Quit(), `maxFrames` frames (0: no limit) or, checked between frames,
    /// `stop` returns true (a signal handler's flag). A window is paced to its frame rate.
    /// Preferences are saved at the end. Returns frames run.
    int Run(int maxFrames, bool (*stop)() = nullptr);
    /// Asks the loop to stop after the current frame; preferences are saved first.
    static void Quit();
    bool QuitRequested() const { return _quit; }
    /// Pause/focus notification from the platform: saves preferences and tells services.
    void SetPaused(bool paused);
    bool Paused() const { return _paused; }

    EngineService& AddService(std::unique_ptr<EngineService> service);
    /// Every service of this run, in ServiceOrder.
    const std::vector<std::unique_ptr<EngineService>>& Services() const { return _services; }
    template <class T> T* GetService() const
    {
        for (const auto& s : _services)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    const ApplicationOptions& Options() const { return _options; }
    int FramesRun() const { return _framesRun; }
    const std::vector<SceneLoadRecord>& SceneLoads() const { return _sceneLoads; }
    /// Percentile (0..100) of the measured cost of recent frames, in milliseconds.
    double FrameMsPercentile(double percentile) const;
    double FrameMsMax() const { return _frameMsMax; }
    /// Measured cost of the last frame, in milliseconds (time spent pacing not included).
    double LastFrameMs() const { return _lastFrameMs; }

  private:
    void OnSceneLoaded(class Scene& scene);
    void SortServices();

    ApplicationOptions _options;
    std::vector<std::unique_ptr<EngineService>> _services;
    std::vector<SceneLoadRecord> _sceneLoads;
    std::vector<float> _frameMs; // ring of recent frame costs
    size_t _frameMsNext = 0;
    bool _frameMsFull = false;
    double _frameMsMax = 0.0;
    double _lastFrameMs = 0.0;
    double _fixedAccumulator = 0.0;
    int _framesRun = 0;
    bool _quit = false;
    bool _paused = false;
    bool _booted = false;
};

} // namespace Engine
