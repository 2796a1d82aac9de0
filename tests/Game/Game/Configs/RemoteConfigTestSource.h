#pragma once

#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/Prefs.h"
#include "Game/Configs/OrbikGameConfig.h"
#include "Game/Configs/RemoteConfigSource.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"

#include <memory>

namespace Testing
{

/// Stands in for the SDK's record: the test edits `config` and the game sees it at the next read.
class RemoteConfigTestSource final : public Game::Configs::RemoteConfigSource
{
  public:
    const Game::Configs::OrbikGameConfig& GameConfig() override
    {
        ++reads;
        return config;
    }

    Game::Configs::OrbikGameConfig config;
    int reads = 0;
};

/// For its lifetime: fresh in-memory preferences, start-up global settings, and a remote record
/// that starts as a copy of the shipped local defaults and can be edited through `->`.
class ScopedRemoteConfig
{
  public:
    ScopedRemoteConfig()
    {
        Engine::Prefs::SetStore(std::make_unique<Engine::MemoryPrefsStore>());
        GlobalSettings::Reset();
        RemoteConfigWrapper::Reset();
        auto source = std::make_unique<RemoteConfigTestSource>();
        source->config = RemoteConfigWrapper::LocalConfig();
        _source = source.get();
        RemoteConfigWrapper::SetSource(std::move(source));
    }
    ~ScopedRemoteConfig()
    {
        RemoteConfigWrapper::Reset();
        GlobalSettings::Reset();
        Engine::Prefs::SetStore(nullptr);
    }
    ScopedRemoteConfig(const ScopedRemoteConfig&) = delete;
    ScopedRemoteConfig& operator=(const ScopedRemoteConfig&) = delete;

    Game::Configs::OrbikGameConfig* operator->() { return &_source->config; }
    Game::Configs::OrbikGameConfig& operator*() { return _source->config; }
    RemoteConfigTestSource& Source() { return *_source; }

  private:
    RemoteConfigTestSource* _source = nullptr;
};

} // namespace Testing
