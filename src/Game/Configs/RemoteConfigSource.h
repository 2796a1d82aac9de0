#pragma once

namespace Game::Configs
{

struct OrbikGameConfig;

/// Where the remote configuration record comes from: the publisher SDK in the game, a fixed record
/// in tests and tools. RemoteConfigWrapper asks on every property read, so a record refreshed by
/// the SDK is seen at the next read.
class RemoteConfigSource
{
  public:
    virtual ~RemoteConfigSource() = default;
    /// The record held now. The reference stays valid until the next call.
    virtual const OrbikGameConfig& GameConfig() = 0;
};

} // namespace Game::Configs
