/*
 * Answers device questions from the engine's platform values or from an override that replaces
 * kind and operating system together. The platform checks go through Kind() and so follow the
 * override, while the tablet check reads the engine's screen size.
 */
#include "Utils/PlatformUtils.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Screen.h"

namespace
{
std::optional<PlatformUtils::Device>& Override()
{
    static std::optional<PlatformUtils::Device> device;
    return device;
}
} // namespace

bool PlatformUtils::IsMobile()
{
    return IsAndroid() || IsIos();
}

bool PlatformUtils::IsAndroid()
{
    return Kind() == Engine::PlatformKind::Android;
}

bool PlatformUtils::IsIos()
{
    return Kind() == Engine::PlatformKind::IPhone;
}

bool PlatformUtils::IsIpadResolution()
{
    const int width = Engine::Screen::Width();
    const float ratio = width > 0 ? static_cast<float>(Engine::Screen::Height()) / static_cast<float>(width) : 0.0f;
    Engine::Log::Info("IsIpadResolution {}", ratio);
    return ratio < 1.6f;
}

Engine::PlatformKind PlatformUtils::Kind()
{
    return Override() ? Override()->kind : Engine::Platform::Kind();
}

const std::string& PlatformUtils::OperatingSystem()
{
    // With an override set, the reference points into it, so don't keep it across
    // SetDeviceOverride.
    return Override() ? Override()->operatingSystem : Engine::Platform::OperatingSystem();
}

void PlatformUtils::SetDeviceOverride(std::optional<Device> device)
{
    Override() = std::move(device);
}
