#include "Game/Configs/JsonRemoteConfigSource.h"

namespace Game::Configs
{

JsonRemoteConfigSource::JsonRemoteConfigSource(std::function<const Engine::Json&()> current,
                                               std::function<const OrbikGameConfig&()> fallback)
    : _current(std::move(current)), _fallback(std::move(fallback))
{
}

const OrbikGameConfig& JsonRemoteConfigSource::GameConfig()
{
    const Engine::Json& document = _current();
    // Comparing the documents costs far less than converting one, and allocates nothing.
    if (!_hasRecord || document != _converted)
    {
        _record = ReadOrbikGameConfig(document, _fallback());
        _converted = document;
        _hasRecord = true;
        ++_conversions;
    }
    return _record;
}

} // namespace Game::Configs
