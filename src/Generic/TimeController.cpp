/*
 * Keeps a list of time-scale requests and the token of the one in force, and moves the engine's
 * scale towards that request's target. Adding and removing requests only edits the list and the
 * token; the frame step registered with the Timer does the gradual writing to the engine. With no
 * request in force the same step steers back to the defaults captured at construction.
 */
#include "Generic/TimeController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"
#include "Game/Timer.h"

#include <algorithm>
#include <utility>

namespace Generic
{

namespace
{
// Requests live at once: a pause, a kill camera, an explosion and a few chunk scalers.
constexpr size_t ReservedRequests = 16;
} // namespace

// The defaults are whatever the engine holds at this moment, so construct the controller while
// time runs normally; a slowed scale would become the value everything returns to.
TimeController::TimeController()
    : _defaultTimeScale(Engine::Time::TimeScale()), _defaultFixedDeltaTime(Engine::Time::FixedDeltaTime())
{
    _requests.reserve(ReservedRequests);
    Game::Timer::AddUpdateListener(Game::Timer::Listener::Bind(this, &TimeController::OnUpdate));
    _registered = true;
    _current = this;
}

TimeController::~TimeController()
{
    if (_registered)
        DeInit();
    // A newer controller may already have taken this place, and destroying the older one must not
    // hide it.
    if (_current == this)
        _current = nullptr;
}

// With no current request the new one wins whatever its priority; otherwise it needs a strictly
// higher one. While a KillCamera request (2000) is current, a BombExplosion request (100) is only
// stored and waits for its turn in RemoveRequest.
int TimeController::AddRequest(float timeScale, Priority priority, std::optional<float> smoothing)
{
    const int token = _nextToken++;
    _requests.push_back(TimeScaleChangeRequest{timeScale, priority, smoothing, token});
    // Looked up after the push_back, which may move the vector's elements and invalidate earlier
    // pointers.
    const TimeScaleChangeRequest* current = CurrentRequest();
    // Ties favour the request that was already current.
    if (!current || current->Priority < priority)
        _currentToken = token;
    return token;
}

void TimeController::UpdateRequest(int token, float timeScale, std::optional<float> smoothing)
{
    TimeScaleChangeRequest* request = Find(token);
    if (!request)
    {
        Engine::Log::Error("Try to update key that doesn't exist");
        return;
    }
    request->TimeScale = timeScale;
    if (smoothing)
        request->Smoothing = smoothing;
}

void TimeController::RemoveRequest(int token)
{
    auto it = std::find_if(_requests.begin(), _requests.end(),
                           [token](const TimeScaleChangeRequest& r) { return r.Token == token; });
    if (it == _requests.end())
        return;
    _requests.erase(it);
    // Removing a request that was not in force changes nothing the engine sees.
    if (_currentToken != token)
        return;

    _currentToken.reset();
    // Strictly greater than the best so far, starting from None: ties keep the oldest request and
    // a None request never becomes current.
    int best = static_cast<int>(Priority::None);
    for (const TimeScaleChangeRequest& request : _requests)
    {
        if (static_cast<int>(request.Priority) > best)
        {
            best = static_cast<int>(request.Priority);
            _currentToken = request.Token;
        }
    }
    // Jumps straight to the defaults, without smoothing.
    if (!_currentToken)
        RestoreDefaults();
}

void TimeController::ForceUpdate()
{
    OnUpdate();
}

void TimeController::Clear()
{
    RestoreDefaults();
    _requests.clear();
    _currentToken.reset();
}

void TimeController::DeInit()
{
    // Binds the same object and method as the constructor did, since the delegate itself is not
    // kept.
    Game::Timer::RemoveUpdateListener(Game::Timer::Listener::Bind(this, &TimeController::OnUpdate));
    _registered = false;
    Clear();
}

const TimeController::TimeScaleChangeRequest* TimeController::CurrentRequest() const
{
    return _currentToken ? FindRequest(*_currentToken) : nullptr;
}

const TimeController::TimeScaleChangeRequest* TimeController::FindRequest(int token) const
{
    auto it = std::find_if(_requests.begin(), _requests.end(),
                           [token](const TimeScaleChangeRequest& r) { return r.Token == token; });
    return it == _requests.end() ? nullptr : &*it;
}

TimeController::TimeScaleChangeRequest* TimeController::Find(int token)
{
    // Casting const away is sound because this object is not const here; both lookups share one
    // search.
    return const_cast<TimeScaleChangeRequest*>(std::as_const(*this).FindRequest(token));
}

void TimeController::OnUpdate()
{
    const TimeScaleChangeRequest* current = CurrentRequest();
    if (!current)
    {
        SetTimeScale(_defaultTimeScale, false);
        return;
    }
    if (current->Smoothing)
        _currentSmoothing = *current->Smoothing;
    SetTimeScale(current->TimeScale, current->Priority == Priority::GamePause);
    // A request without its own smoothing inherits the last one until its target is reached.
    if (!current->Smoothing && Engine::Mathf::Approximately(Engine::Time::TimeScale(), current->TimeScale))
        _currentSmoothing = _defaultSmoothing;
}

void TimeController::SetTimeScale(float target, bool pause)
{
    // Smoothing is a step per frame, not a rate per second.
    const float current = Engine::Time::TimeScale();
    // A negative smoothing would put the lower bound of std::clamp above the upper one, which is
    // undefined behaviour.
    const float step = std::max(_currentSmoothing, 0.0f);
    // With scale 1, target 0.2 and smoothing 0.3, successive frames give 0.7, 0.4 and 0.2.
    const float scale = std::clamp(target, current - step, current + step);
    Engine::Time::SetTimeScale(scale);
    // The fixed step shrinks with the scale: a default of 0.02 becomes 0.01 at half speed. A pause
    // uses its own constant, because a scale of 0 would make the product 0.
    Engine::Time::SetFixedDeltaTime(pause ? _fixedDeltaTimePause : Engine::Time::TimeScale() * _defaultFixedDeltaTime);
}

void TimeController::RestoreDefaults()
{
    Engine::Time::SetTimeScale(_defaultTimeScale);
    Engine::Time::SetFixedDeltaTime(_defaultFixedDeltaTime);
}

} // namespace Generic
