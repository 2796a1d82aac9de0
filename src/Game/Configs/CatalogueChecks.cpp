/*
 * Builds field paths and holds the single-value checks for use by the catalogues' Validate
 * methods. Each check returns silently on good content and throws Engine::FieldError on bad, so
 * the first problem found is the one reported.
 */
#include "Game/Configs/CatalogueChecks.h"

#include "Engine/UI/SpriteAtlas.h"

namespace Game::Configs::CatalogueChecks
{

std::string EntryField(std::string_view array, size_t index, std::string_view field)
{
    return std::string(array) + "[" + std::to_string(index) + "]." + std::string(field);
}

void CheckSprite(const std::string& field, const std::string& name)
{
    if (!name.empty() && !Engine::SpriteAtlas::IsKnown(name))
        throw Engine::FieldError(field, "unknown sprite '" + name + "'");
}

void CheckIconGiven(const std::string& field, const std::string& name)
{
    if (name.empty())
        throw Engine::FieldError(field, "an item of a customization grid needs an icon");
}

void CheckEnum(const std::string& field, int value, int count, std::string_view what)
{
    // `count` itself is out of range: with a count of 3, values 0 to 2 pass and 3 fails with "(0
    // to 2)" in the message.
    if (value < 0 || value >= count)
        throw Engine::FieldError(field, "unknown " + std::string(what) + " " + std::to_string(value) + " (0 to " +
                                            std::to_string(count - 1) + ")");
}

} // namespace Game::Configs::CatalogueChecks
