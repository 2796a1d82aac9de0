#pragma once

namespace Game::PatternBounds
{

/// Authoring drawings of a chunk's bounds (the debug overlay may show them); no part in play.
class IPatternDebug
{
  public:
    virtual ~IPatternDebug() = default;
    virtual void DrawPathSegment() const {}
    virtual void DrawEnemy() const {}
    virtual void DrawPatternController() const {}
    virtual void DrawTutorialStart() const {}
    virtual void DrawEnemyMovement() const {}
};

} // namespace Game::PatternBounds
