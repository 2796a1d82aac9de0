/*
 * Opens the window unless the run is headless, registers it as Window::Main and pumps its events.
 */
#include "Engine/Platform/PlatformService.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/BackendSdlWindow.h"

namespace Engine
{

SPIRE_ENGINE_SERVICE(PlatformService, [](const ApplicationOptions& options) -> std::unique_ptr<EngineService> {
    if (options.headless)
        return nullptr;
    return std::make_unique<PlatformService>(options);
});

PlatformService::PlatformService(const ApplicationOptions& options)
{
    std::string error;
    _window = SdlWindow::Open(options, error);
    if (!_window)
    {
        // The service lives on without a window: HasWindow is false and PollInput does nothing.
        Log::Error("Could not open a window: {}", error);
        return;
    }
    Window::SetMain(_window.get());
}

// Defined here because unique_ptr needs the complete SdlWindow to delete it.
PlatformService::~PlatformService() = default;

void PlatformService::PollInput()
{
    if (_window)
        _window->PumpEvents();
}

} // namespace Engine
