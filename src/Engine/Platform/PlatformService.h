#pragma once

#include "Engine/Core/Application.h"

#include <memory>

namespace Engine
{

class SdlWindow;

/// The window of a windowed run: opens it, pumps its events first thing every frame and closes
/// it last. Headless runs have none.
class PlatformService final : public EngineService
{
  public:
    explicit PlatformService(const ApplicationOptions& options);
    ~PlatformService() override;

    void PollInput() override;
    int Order() const override { return ServiceOrder::Platform; }
    bool HasWindow() const { return _window != nullptr; }

  private:
    std::unique_ptr<SdlWindow> _window;
};

} // namespace Engine
