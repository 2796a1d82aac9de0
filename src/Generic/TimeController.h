#pragma once

#include <optional>
#include <vector>

namespace Generic
{

/// Arbitrates the engine's global time scale between every system that wants slow motion or a
/// pause. Each files a request (target scale, priority, optional smoothing) and gets a token; the
/// highest-priority request is current (ties keep the older one) and the scale approaches its
/// target by at most the smoothing per frame. Nothing reaches the engine until the next frame step
/// (or ForceUpdate), except that removing the last request restores the defaults at once.
///
/// One per gameplay scene; its frame step is registered with the scene's Timer, which must exist
/// when the controller is created.
class TimeController
{
  public:
    enum class Priority
    {
        None = 0,
        Default = 10,
        BombExplosion = 100,
        LastEnemyOnChunkKilled = 1000,
        KillCamera = 2000,
        TutorialPause = 3000,
        GamePause = 10000,
    };

    struct TimeScaleChangeRequest
    {
        float TimeScale = 1.0f;
        TimeController::Priority Priority = TimeController::Priority::None;
        /// Largest change of the scale per frame while this request is current; none keeps the
        /// smoothing in force.
        std::optional<float> Smoothing;
        int Token = 0;
    };

    /// Remembers the engine's time scale and fixed step as the defaults and registers the frame step.
    TimeController();
    /// Unregisters (as DeInit) if DeInit was not called.
    ~TimeController();
    TimeController(const TimeController&) = delete;
    TimeController& operator=(const TimeController&) = delete;

    /// The newest controller while it lives (the running scene's), or null.
    static TimeController* Current() { return _current; }

    int AddRequest(float timeScale, Priority priority, std::optional<float> smoothing = std::nullopt);
    /// Changes the target (and the smoothing, when given) of a live request; priorities never change
    /// and the current request is not chosen again. An unknown token logs
    /// "Try to update key that doesn't exist".
    void UpdateRequest(int token, float timeScale, std::optional<float> smoothing = std::nullopt);
    /// No effect for an unknown token.
    void RemoveRequest(int token);
    /// Runs the frame step now.
    void ForceUpdate();
    /// Drops every request and restores the default scale and fixed step at once; tokens keep counting.
    void Clear();
    /// Unregisters from the frame timer, then Clear().
    void DeInit();

    /// The current request, or null.
    const TimeScaleChangeRequest* CurrentRequest() const;
    const TimeScaleChangeRequest* FindRequest(int token) const;
    int RequestCount() const { return static_cast<int>(_requests.size()); }
    float CurrentSmoothing() const { return _currentSmoothing; }
    float DefaultTimeScale() const { return _defaultTimeScale; }
    float DefaultFixedDeltaTime() const { return _defaultFixedDeltaTime; }

  private:
    /// The frame step, run first in each frame by the Timer.
    void OnUpdate();
    void SetTimeScale(float target, bool pause);
    void RestoreDefaults();
    TimeScaleChangeRequest* Find(int token);

    static constexpr float _defaultSmoothing = 1.0f;
    /// Fixed physics step, in seconds, while a GamePause request is current.
    static constexpr float _fixedDeltaTimePause = 10.0f;

    float _defaultTimeScale = 1.0f;
    float _defaultFixedDeltaTime = 0.02f;
    int _nextToken = 1;
    std::optional<int> _currentToken;
    float _currentSmoothing = 1.0f;
    /// Live requests in the order they were added (tokens only grow, so also by token).
    std::vector<TimeScaleChangeRequest> _requests;
    bool _registered = false;

    static inline TimeController* _current = nullptr;
};

} // namespace Generic
