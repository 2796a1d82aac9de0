#pragma once

#include "Engine/Math/Vector3.h"

namespace Game
{

/// What a floating caption reports.
enum class GameHintType
{
    HeadShot = 0,
    Kill = 1,
    Explode = 2,
    Checkpoint = 3,
    Hostage = 4,
};

/// Floating captions over the world: head shots, kill streaks, explosions, checkpoints and the
/// hostage warning, drawn on SceneLinks::Canvas (see Hints::HintCaptions for what shows when).
class GameHintCollector
{
  public:
    /// Shows the caption for `hintType` over `worldPosition`, projected through SceneLinks::MainCamera
    /// (else the scene's main camera). Does nothing without SceneLinks::Canvas; without a camera only
    /// the hostage warning, which does not sit over the world, shows.
    static void ShowHint(GameHintType hintType, Engine::Vector3 worldPosition);
};

} // namespace Game
