#pragma once

#include "Engine/Core/Application.h"
#include "Engine/Input/ScriptedInput.h"

namespace Engine
{

/// Starts every frame's input: feeds the script's taps for the frame, then applies the queued
/// pointer, mouse and key events (from the window, the script or injection) to Input.
class InputService final : public EngineService
{
  public:
    explicit InputService(const ApplicationOptions& options);
    ~InputService() override;

    void PollInput() override;
    void OnPause(bool paused) override;
    int Order() const override { return ServiceOrder::Input; }

    const ScriptedInput& Script() const { return _script; }

  private:
    ScriptedInput _script;
};

} // namespace Engine
