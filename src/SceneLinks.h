#pragma once

#include "Engine/Core/Object.h"

namespace Engine
{
class Animator;
class Camera;
class Canvas;
class Transform;
} // namespace Engine

namespace Game
{
class LevelController;
class CurveProgress;
class Player;
class WeaponHolder;
} // namespace Game

/// The gameplay scene's singletons. Each link is written by one owner and read by many; they are
/// weak, so a link to something destroyed with its scene reads as null.
class SceneLinks
{
  public:
    static inline Engine::Ref<Engine::Camera> MainCamera;
    static inline Engine::Ref<Engine::Transform> MainCameraTransform;
    static inline Engine::Ref<Engine::Animator> MainCameraAnimator;
    static inline Engine::Ref<Engine::Transform> MainCameraHolder;
    static inline Engine::Ref<Engine::Camera> UiCamera;
    static inline Engine::Ref<Engine::Canvas> Canvas;
    static inline Engine::Ref<Game::LevelController> LevelController;
    static inline Engine::Ref<Game::CurveProgress> CurveProgress;
    static inline Engine::Ref<Game::WeaponHolder> WeaponHolder;
    static inline Engine::Ref<Engine::Animator> HelicopterAnimator;
    static inline Engine::Ref<Game::Player> Player;

    /// The camera, its transform, the animator that swings it (on it or above it) and the holder
    /// it hangs from (its parent; the camera itself when it has none).
    static void InitMainCamera(Engine::Camera* camera);
};
