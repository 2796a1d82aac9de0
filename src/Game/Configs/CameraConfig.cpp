/*
 * Checks both fields of view as the camera settings load; the first one out of range ends the
 * load.
 */
#include "Game/Configs/CameraConfig.h"

#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/FieldCodec.h"

#include <string>

SPIRE_ASSET(Game::Configs::CameraConfig, "Configs/CameraSettings")

namespace Game::Configs
{

namespace
{
// Both ends are excluded: a perspective view rests on the tangent of half the angle, which is 0 at
// 0 degrees and unbounded at 180.
void CheckFieldOfView(const char* field, float degrees)
{
    // Written so that NaN fails too.
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw Engine::FieldError(field,
                                 "must be a field of view between 0 and 180 degrees, got " + std::to_string(degrees));
}
} // namespace

void CameraConfig::Validate() const
{
    CheckFieldOfView("_cameraScaleDefault", _cameraScaleDefault);
    CheckFieldOfView("_cameraScaleIpad", _cameraScaleIpad);
}

} // namespace Game::Configs
