#pragma once

#include "Engine/Audio/Audio.h"

#include <memory>
#include <string>

namespace Engine
{

/// Opens an SDL2_mixer device. Null (with `error`) when even the dummy driver cannot be opened.
std::unique_ptr<AudioBackend> CreateSdlMixerBackend(std::string& deviceName, std::string& error);

} // namespace Engine
