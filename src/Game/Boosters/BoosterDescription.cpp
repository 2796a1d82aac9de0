/*
 * Turns a booster record's raw name into display text and refuses a record whose type, icon or
 * shield time cannot be used.
 */
#include "Game/Boosters/BoosterDescription.h"

#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/FieldCodec.h"

#include <string>

SPIRE_ASSET(Game::Boosters::BoosterDescription, "Configs/Boosters/")

namespace Game::Boosters
{

std::string BoosterDescription::Name() const
{
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i)
    {
        // The pair needs a following character, so a lone backslash at the end is kept. `Big\nGun`
        // goes from eight characters to seven.
        if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == 'n')
        {
            out += '\n';
            ++i;
        }
        else
            out += name[i];
    }
    return out;
}

void BoosterDescription::Validate() const
{
    Configs::CatalogueChecks::CheckEnum("type", static_cast<int>(type), 2, "booster type (0 shield, 1 weapon)");
    Configs::CatalogueChecks::CheckSprite("_icon", _icon);
    // Written as a negated test so that NaN, which compares false, is refused too.
    if (!(_activeTimeInSeconds > 0.0f))
        throw Engine::FieldError("_activeTimeInSeconds",
                                 "must be more than 0 seconds, got " + std::to_string(_activeTimeInSeconds));
}

} // namespace Game::Boosters
