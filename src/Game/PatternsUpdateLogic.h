#pragma once

#include "Engine/Core/Object.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Transform;
}

namespace Game
{

class Enemy;
class PatternController;

/// The counted enemies of each chunk, shared by the game controller and the chunk logic.
using EnemiesByPattern = std::unordered_map<const PatternController*, std::vector<Engine::Ref<Enemy>>>;

/// Finishes the current chunk once its enemies are done, plays the last-kill slow motion, keeps
/// the checkpoint and moves the camera rig on to the next chunk, at once or on a tap. The chunk
/// list runs from the last chunk played (index 0) to the first: the chunk after index i is i - 1.
class PatternsUpdateLogic
{
  public:
    /// `showTapToNextFloor` shows or hides the HUD's tap-to-go-on text (may be empty).
    PatternsUpdateLogic(std::shared_ptr<const EnemiesByPattern> enemies, std::vector<PatternController*> patterns,
                        std::function<void(bool)> showTapToNextFloor, Engine::Transform* cameraParent,
                        float cameraYOffset, bool isCustomCameraPosition, float customCameraHeight);
    virtual ~PatternsUpdateLogic();
    PatternsUpdateLogic(const PatternsUpdateLogic&) = delete;
    PatternsUpdateLogic& operator=(const PatternsUpdateLogic&) = delete;

    /// The frame step with the current chunk's index (nothing for i < 0).
    void UpdatePatterns(int firstActivePatternIndex);
    /// True when the tap moved on to the next chunk and must not shoot.
    bool HandleClick(int firstActivePatternIndex);
    bool TapToNextFloorActive() const { return _tapToNextFloorActive; }

    /// Seconds of game time a move between chunks takes, including the settle at its end.
    static constexpr float MoveSeconds = 2.5f;
    static constexpr float SettleSeconds = 0.1f;

  protected:
    virtual float GetCameraAngle(PatternController* pattern) = 0;
    virtual float GetCameraX(PatternController* pattern) = 0;
    /// The chunk's height (5.4 without one, or the level's custom height) plus the rig offset.
    virtual float GetCameraY(PatternController* pattern);

    Engine::Transform* CameraParent() const { return _cameraParent.Get(); }

  private:
    bool ShouldFinishCurrentPattern(int index) const;
    void FinishCurrentPattern(int index);
    void LastKillSlowMotion();
    void GoToNextChunk(int index);

    bool _tapToNextFloorActive = false;
    std::shared_ptr<const EnemiesByPattern> _enemies;
    std::vector<Engine::Ref<PatternController>> _patterns;
    Engine::Ref<Engine::Transform> _cameraParent;
    float _cameraYOffset = 0.0f;
    bool _isCustomCameraPosition = false;
    float _customCameraHeight = 0.0f;
    std::function<void(bool)> _showTapToNextFloor;
};

/// Around the tower: the rig turns to the next floor's start while it climbs.
class AroundTowerPatternUpdateLogic final : public PatternsUpdateLogic
{
  public:
    using PatternsUpdateLogic::PatternsUpdateLogic;

  protected:
    float GetCameraAngle(PatternController* pattern) override;
    float GetCameraX(PatternController*) override { return 0.0f; }
};

/// Between buildings: the rig slides to the next building's start.
class BetweenBuildingsPatternsUpdateLogic final : public PatternsUpdateLogic
{
  public:
    using PatternsUpdateLogic::PatternsUpdateLogic;

  protected:
    float GetCameraAngle(PatternController*) override { return 0.0f; }
    float GetCameraX(PatternController* pattern) override;
};

} // namespace Game
