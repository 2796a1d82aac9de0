/*
 * Checks a shooting configuration field by field and throws at the first bad value, naming the
 * field and the value found.
 */
#include "Game/Configs/ShootModeConfig.h"

#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/FieldCodec.h"

#include <string>

SPIRE_ASSET(Game::Configs::ShootModeConfig, "Configs/ShootModeConfig")

namespace Game::Configs
{

namespace
{
void CheckNotNegative(const char* field, float value)
{
    // Written so that NaN fails too.
    if (!(value >= 0.0f))
        throw Engine::FieldError(field, "must be 0 or more, got " + std::to_string(value));
}
} // namespace

void ShootModeConfig::Validate() const
{
    // Zero passes each of these checks, so a delay left at its default of 0 is valid. As the first
    // failure throws, a record with several bad fields reports them one at a time, in this order.
    CheckNotNegative("_ballSpeed", _ballSpeed);
    CheckNotNegative("_shootDelay", _shootDelay);
    CheckNotNegative("_shootAnimationDelay", _shootAnimationDelay);
    CheckNotNegative("_shootAnimationWaitTime", _shootAnimationWaitTime);
    CheckNotNegative("_shootAnimationResetTime", _shootAnimationResetTime);
    CheckNotNegative("_screenShootRadius", _screenShootRadius);
    if (_bombConfigIndex < 0)
        throw Engine::FieldError("_bombConfigIndex", "must be 0 or more, got " + std::to_string(_bombConfigIndex));
}

} // namespace Game::Configs
