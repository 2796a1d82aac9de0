#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"

namespace Game
{

/// Leaves an enemy out of its chunk at some difficulties.
class DifficultyEnemyEnabler final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(DifficultyEnemyEnabler)

  public:
    /// Below the adaptive-difficulty start level the default switch decides; from there on the
    /// switch of the current difficulty.
    bool ShouldEnable() const;
    void SetEnableOnDefault(bool enable) { _enableOnDefault = enable; }

    bool WantsUpdates() const override { return false; }

  private:
    bool _enableOnDefault = true;
    bool _enableOnEasy = true;
    bool _enableOnNormal = true;
    bool _enableOnHard = true;
};

} // namespace Game
