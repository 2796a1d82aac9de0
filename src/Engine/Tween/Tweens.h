#pragma once

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"

#include <functional>

namespace Engine
{

class Transform;

/// Creates and drives pooled tweens. Durations and delays are seconds of game time unless a tween
/// is set to ignore the time scale. Transform tweens target their Transform (kill-by-target key,
/// dropped when it is destroyed) and read their start value when they start, after any delay.
class Tweens
{
  public:
    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween MoveX(Transform& transform, float to, float duration);
    static Tween MoveY(Transform& transform, float to, float duration);
    static Tween MoveZ(Transform& transform, float to, float duration);
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);
    static Tween LocalMoveX(Transform& transform, float to, float duration);
    static Tween LocalMoveY(Transform& transform, float to, float duration);
    static Tween LocalMoveZ(Transform& transform, float to, float duration);

    /// `eulerTo` in degrees; with an *AxisAdd mode it is the amount to add.
    static Tween Rotate(Transform& transform, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    /// Shortest path; relative mode ends at start * to.
    static Tween Rotate(Transform& transform, Quaternion to, float duration);
    static Tween LocalRotate(Transform& transform, Quaternion to, float duration);

    /// Local scale.
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);

    /// Shakes the local value and ends exactly on the start value. `vibrato`: shakes per second
    /// (at least two per tween); `randomness`: degrees by which each shake's direction may stray
    /// from the previous one's opposite; `fadeOut`: strength falls to 0 over the duration.
    /// Directions come from the shared Engine::Random when the shake starts.
    static Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    /// Strength in Euler degrees.
    static Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

    /// Moves the local value out by `punch` and springs back to the start through `vibrato`
    /// decaying swings; `elasticity` in [0, 1] is how far each swing goes past the start.
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    /// Calls `onValue` with the value from `from` to `to` on every update.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    /// Any value reachable through a getter and a setter; T is float, Vector2, Vector3 or Color.
    /// The getter is read when the tween starts.
    template <class T> static Tween To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration);
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
    static Sequence NewSequence();

    /// Kills the top-level tweens whose target or id is `targetOrId` (tweens inside sequences go
    /// with their sequence). Returns how many.
    static int Kill(const void* targetOrId, bool complete = false);
    static int Complete(const void* targetOrId);
    /// True while an active, unfinished top-level tween has this target or id.
    static bool IsTweening(const void* targetOrId);
    static void KillAll(bool complete = false);

    /// Advances the Manual tweens: game-time ones by `deltaTime`, real-time ones by `unscaledDeltaTime`.
    static void ManualUpdate(float deltaTime, float unscaledDeltaTime);
    /// Advances the Auto tweens; called by the frame loop.
    static void AutoUpdate(float deltaTime, float unscaledDeltaTime);
    /// For tweens created from now on.
    static void SetDefaultUpdateMode(TweenUpdate mode);
    /// For tweens created from now on (sequences start Linear). OutQuad until changed.
    static void SetDefaultEase(Ease ease);
    /// Live tweens, those inside sequences included.
    static int ActiveCount();
    /// Kills everything without callbacks and restores the defaults (scene teardown, tests).
    static void Reset();
};

} // namespace Engine
