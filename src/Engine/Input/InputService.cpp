/*
 * Connects input to the engine's frame loop: it loads the optional tap script at start-up, then
 * feeds that script and starts the input frame on every poll.
 */
#include "Engine/Input/InputService.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"

#include <stdexcept>

namespace Engine
{

SPIRE_ENGINE_SERVICE(InputService, [](const ApplicationOptions& options) -> std::unique_ptr<EngineService> {
    return std::make_unique<InputService>(options);
});

InputService::InputService(const ApplicationOptions& options)
{
    // Input's state is static and outlives any service, so it is cleared here and again on
    // destruction.
    Input::Reset();
    if (options.scriptPath.empty())
        return;
    try
    {
        _script = ScriptedInput::LoadFile(options.scriptPath);
        Log::Info("Input script '{}': {} tap(s)", options.scriptPath, _script.Taps().size());
    }
    catch (const std::exception& e)
    {
        // _script stays empty after a failed load, and the program runs on without scripted taps.
        Log::Error("{}", e.what());
    }
}

InputService::~InputService()
{
    Input::Reset();
}

void InputService::PollInput()
{
    // Fed before BeginFrame, so a tap scripted for this frame also begins in it.
    _script.Feed(Time::FrameCount());
    Input::BeginFrame(Time::UnscaledDeltaTime());
}

void InputService::OnPause(bool paused)
{
    // Fingers on the screen do not survive a trip to the background.
    if (paused)
        Input::QueueCancelAll();
}

} // namespace Engine
