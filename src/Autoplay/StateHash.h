#pragma once

#include "Engine/Core/Application.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Autoplay
{

/// A 64-bit hash of what decides the game from here on: every rigid body's pose, who is alive,
/// the time scale, the shared generator's state and every saved value. Two runs that agree on it
/// frame after frame play the same game.
std::uint64_t HashGameState();
/// 16 lower-case hex digits.
std::string HashText(std::uint64_t hash);

/// Takes HashGameState() after every `every`-th frame (Time::FrameCount() a multiple of it), once
/// the frame's work is done and before it is drawn.
class StateHashRecorder final : public Engine::EngineService
{
  public:
    static constexpr int kEveryFrames = 60;

    explicit StateHashRecorder(int every = kEveryFrames) : _every(every) {}

    void Render() override;
    int Order() const override { return Engine::ServiceOrder::StateHash; }

    /// Hex hashes in frame order: the first after frame `every`, the next after 2 * `every`, ...
    const std::vector<std::string>& Hashes() const { return _hashes; }

  private:
    int _every;
    std::vector<std::string> _hashes;
};

} // namespace Autoplay
