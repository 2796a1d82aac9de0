/*
 * Drives an engine application in-process for tests. The constructor turns the options into
 * application settings and boots only if a scene is named; after that, time moves only when a
 * caller runs frames. Taps are queued for those frames, and both timed loops measure the engine's
 * clock, not the wall clock.
 */
#include "Support/HeadlessGame.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace Testing
{

TempDir::TempDir()
{
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string and holds
    // the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "spire-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    _path = pattern;
}

TempDir::~TempDir()
{
    // With an error code, remove_all reports failure without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

HeadlessGame::HeadlessGame() : HeadlessGame(Options{}) {}

HeadlessGame::HeadlessGame(Options options) : _options(std::move(options))
{
    Engine::ApplicationOptions app;
    app.headless = true;
    app.fixedDelta = _options.fixedDelta;
    app.contentRoot = _options.contentRoot;
    app.width = _options.width;
    app.height = _options.height;
    if (_options.sqlitePrefs)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "spire-game-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        _dataDir = pattern;
        app.dataDir = _dataDir;
    }
    app.startScene = _options.scene;
    _app = std::make_unique<Engine::Application>(app);
    if (!_options.scene.empty())
        _app->Boot();
}

HeadlessGame::~HeadlessGame()
{
    // The application goes first, so it no longer uses the preferences folder when that is
    // deleted.
    _app.reset();
    if (!_dataDir.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
}

Engine::Scene& HeadlessGame::ActiveScene()
{
    return Engine::SceneManager::ActiveScene();
}

bool HeadlessGame::LoadScene(const std::string& name)
{
    return Engine::SceneManager::LoadSceneNow(name);
}

void HeadlessGame::Tap(float x, float y)
{
    Engine::Input::InjectTap({x, y});
}

void HeadlessGame::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        _app->RunFrame();
}

void HeadlessGame::RunSeconds(double seconds)
{
    // The tiny slack stops rounding from adding a frame: 0.5 s at 1/60 s steps should take 30
    // frames, not 31.
    double end = Engine::Time::RealTimeAsDouble() + seconds - 1e-9;
    while (Engine::Time::RealTimeAsDouble() < end)
        _app->RunFrame();
}

bool HeadlessGame::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds)
{
    // The predicate is tested before the first frame and again after the last, ahead of the
    // timeout check.
    double end = Engine::Time::RealTimeAsDouble() + timeoutSeconds;
    while (!predicate())
    {
        if (Engine::Time::RealTimeAsDouble() >= end)
            return false;
        _app->RunFrame();
    }
    return true;
}

} // namespace Testing
