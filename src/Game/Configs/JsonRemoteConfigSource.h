#pragma once

#include "Engine/Content/FieldCodec.h"
#include "Game/Configs/OrbikGameConfig.h"
#include "Game/Configs/RemoteConfigSource.h"

#include <functional>

namespace Game::Configs
{

/// A remote configuration delivered as a JSON document (the SDK's form). The document is converted
/// into a record only when it changed since the last read; members that are missing or of the
/// wrong kind keep the local defaults, and each conversion logs which keys were bad.
class JsonRemoteConfigSource final : public RemoteConfigSource
{
  public:
    /// `current` returns the document the SDK holds now; `fallback` gives the local defaults
    /// (read at each conversion, so it may follow a reloaded default record).
    JsonRemoteConfigSource(std::function<const Engine::Json&()> current,
                           std::function<const OrbikGameConfig&()> fallback);

    const OrbikGameConfig& GameConfig() override;

    /// Conversions done so far (each one logged its bad keys).
    int ConversionCount() const { return _conversions; }

  private:
    std::function<const Engine::Json&()> _current;
    std::function<const OrbikGameConfig&()> _fallback;
    Engine::Json _converted;
    bool _hasRecord = false;
    OrbikGameConfig _record;
    int _conversions = 0;
};

} // namespace Game::Configs
