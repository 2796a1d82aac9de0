#pragma once

#include "Engine/Core/Application.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine
{
class Scene;
}

namespace Testing
{

/// Boots the real engine headless for a test: fixed 1/60 s frames, a 1080x1920 virtual screen,
/// in-memory preferences unless a data folder is asked for, the shipped content unless another
/// root is given.
class HeadlessGame
{
  public:
    struct Options
    {
        /// Empty: start with an empty scene and load nothing.
        std::string scene;
        std::filesystem::path contentRoot;
        /// Keep preferences in a temporary SQLite database instead of memory.
        bool sqlitePrefs = false;
        double fixedDelta = 1.0 / 60.0;
        /// The virtual screen, in pixels.
        int width = 1080;
        int height = 1920;
    };

    HeadlessGame();
    explicit HeadlessGame(Options options);
    ~HeadlessGame();

    Engine::Application& App() { return *_app; }
    Engine::Scene& ActiveScene();
    /// Loads a scene at once. False when it failed to load.
    bool LoadScene(const std::string& name);

    /// A tap at (x, y) pixels from the bottom-left, through the real input path: the touch
    /// begins in the next frame and ends in the one after (run frames to deliver it).
    void Tap(float x, float y);

    void RunFrames(int frames);
    /// Runs frames until this much real (unscaled) time has passed.
    void RunSeconds(double seconds);
    /// Runs frames until the predicate holds; false if `timeoutSeconds` of real time ran out first.
    bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds = 10.0);

    /// Temporary data folder (exists only with sqlitePrefs).
    const std::filesystem::path& DataDir() const { return _dataDir; }

  private:
    Options _options;
    std::filesystem::path _dataDir;
    std::unique_ptr<Engine::Application> _app;
};

/// A fresh temporary directory, removed with the object.
class TempDir
{
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

} // namespace Testing
