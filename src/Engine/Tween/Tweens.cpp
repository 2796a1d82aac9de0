/*
 * Builds tweens by taking a fresh record from the shared pool, filling in its channel, shape,
 * target and duration, and returning a handle to it. Transform tweens go through the Make helpers,
 * while value tweens wrap typed getters and setters so that the pool deals only in Vector4.
 * Nothing is played here: records move on when the pool is updated, through AutoUpdate or
 * ManualUpdate. The remaining functions pass kill, complete, query and default settings straight
 * to the pool.
 */
#include "Engine/Tween/Tweens.h"

#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Tween/TweenPool.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// Only for a handle that was just created, because Find returns null for a dead one and the result
// is not checked. The reference stays valid while more tweens are created, since records live in
// fixed blocks.
TweenRecord& RecordOf(Tween tween)
{
    return *TweenPool::Get().Find(tween);
}

// Common base of the transform tweens; the other Make helpers call it first and then add their own
// settings. A negative duration becomes 0.
Tween MakeTransformTween(Transform& transform, TweenChannel channel, TweenShape shape, Vector4 given, float duration)
{
    Tween tween = TweenPool::Get().Create(channel);
    TweenRecord& r = RecordOf(tween);
    r.shape = shape;
    r.given = given;
    r.duration = std::max(0.0, static_cast<double>(duration));
    r.transform = Ref<Transform>(&transform);
    // Kept apart from the reference, so a tween that was given a transform can be told from one
    // that never had any.
    r.hasTransform = true;
    // The transform's address is the key to pass to Kill, Complete or IsTweening.
    r.targetKey = &transform;
    return tween;
}

// The target sits in x whatever the axis, and `axis` says which component it is for: MoveY to 5
// stores {5, 0, 0, 0} with axis 1.
Tween MakeAxisMove(Transform& transform, TweenChannel channel, int axis, float to, float duration)
{
    Tween tween = MakeTransformTween(transform, channel, TweenShape::Lerp, {to, 0.0f, 0.0f, 0.0f}, duration);
    RecordOf(tween).axis = axis;
    return tween;
}

// Fast turns the short way round, so it cannot make full turns. FastBeyond360 interpolates the
// Euler angles themselves, so going from 0 to 720 makes two turns. The final return covers values
// outside the enum.
TweenShape ShapeFor(RotateMode mode)
{
    switch (mode)
    {
        case RotateMode::Fast:
            return TweenShape::ShortestTurn;
        case RotateMode::FastBeyond360:
            return TweenShape::Lerp;
        case RotateMode::WorldAxisAdd:
            return TweenShape::WorldAxisAdd;
        case RotateMode::LocalAxisAdd:
            return TweenShape::LocalAxisAdd;
    }
    return TweenShape::ShortestTurn;
}

// Quaternion targets have no rotate mode and take the shortest turn. `given` stays zero; the flag
// marks `givenRotation` as the target in place of Euler angles.
Tween MakeQuaternionRotate(Transform& transform, TweenChannel channel, Quaternion to, float duration)
{
    Tween tween = MakeTransformTween(transform, channel, TweenShape::ShortestTurn, {}, duration);
    TweenRecord& r = RecordOf(tween);
    r.givenIsQuaternion = true;
    r.givenRotation = to;
    return tween;
}

// A shake has no end value, so `given` stays zero and `strength` sets its size.
Tween MakeShake(Transform& transform, TweenChannel channel, float duration, Vector3 strength, int vibrato,
                float randomness, bool fadeOut)
{
    Tween tween = MakeTransformTween(transform, channel, TweenShape::Shake, {}, duration);
    TweenRecord& r = RecordOf(tween);
    r.strength = strength;
    // Vibrato is a rate per second here: 10 over 0.5 seconds gives 5 segments, and 10 over 0.1
    // seconds gives 1, raised to the minimum of 2. It uses the record's duration, which is already
    // clamped to 0 or more.
    r.segments = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * r.duration)));
    r.randomness = std::clamp(randomness, 0.0f, 180.0f);
    r.fadeOut = fadeOut;
    // Replaces the default ease that the pool put in the new record.
    r.ease = Ease::Linear;
    return tween;
}

// Unlike in a shake, vibrato is the segment count itself and does not scale with duration: 10 over
// 0.5 seconds gives 10 segments, not 5.
Tween MakePunch(Transform& transform, TweenChannel channel, Vector3 punch, float duration, int vibrato,
                float elasticity)
{
    Tween tween = MakeTransformTween(transform, channel, TweenShape::Punch, {}, duration);
    TweenRecord& r = RecordOf(tween);
    r.strength = punch;
    r.segments = std::max(2, vibrato);
    r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    r.ease = Ease::Linear;
    return tween;
}

// These overloads and FromVector4 must agree on component order, or a value would come back
// changed after the round trip. Unused components are zero.
Vector4 ToVector4(float v)
{
    return {v, 0.0f, 0.0f, 0.0f};
}
Vector4 ToVector4(Vector2 v)
{
    return {v.x, v.y, 0.0f, 0.0f};
}
Vector4 ToVector4(Vector3 v)
{
    return {v, 0.0f};
}
Vector4 ToVector4(Color c)
{
    return {c.r, c.g, c.b, c.a};
}

// Has no general body, so a value type without its own specialization below fails to build.
template <class T> T FromVector4(Vector4 v);
template <> float FromVector4<float>(Vector4 v)
{
    return v.x;
}
template <> Vector2 FromVector4<Vector2>(Vector4 v)
{
    return {v.x, v.y};
}
template <> Vector3 FromVector4<Vector3>(Vector4 v)
{
    return {v.x, v.y, v.z};
}
template <> Color FromVector4<Color>(Vector4 v)
{
    return {v.x, v.y, v.z, v.w};
}
} // namespace

Tween Tweens::Move(Transform& transform, Vector3 to, float duration)
{
    return MakeTransformTween(transform, TweenChannel::Position, TweenShape::Lerp, {to, 0.0f}, duration);
}

Tween Tweens::MoveX(Transform& transform, float to, float duration)
{
    return MakeAxisMove(transform, TweenChannel::Position, 0, to, duration);
}

Tween Tweens::MoveY(Transform& transform, float to, float duration)
{
    return MakeAxisMove(transform, TweenChannel::Position, 1, to, duration);
}

Tween Tweens::MoveZ(Transform& transform, float to, float duration)
{
    return MakeAxisMove(transform, TweenChannel::Position, 2, to, duration);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 to, float duration)
{
    return MakeTransformTween(transform, TweenChannel::LocalPosition, TweenShape::Lerp, {to, 0.0f}, duration);
}

Tween Tweens::LocalMoveX(Transform& transform, float to, float duration)
{
    return MakeAxisMove(transform, TweenChannel::LocalPosition, 0, to, duration);
}

Tween Tweens::LocalMoveY(Transform& transform, float to, float duration)
{
    return MakeAxisMove(transform, TweenChannel::LocalPosition, 1, to, duration);
}

Tween Tweens::LocalMoveZ(Transform& transform, float to, float duration)
{
    return MakeAxisMove(transform, TweenChannel::LocalPosition, 2, to, duration);
}

// The mode picks the shape, so the same angles may be an end rotation or, for the axis-add modes,
// an amount to add.
Tween Tweens::Rotate(Transform& transform, Vector3 eulerTo, float duration, RotateMode mode)
{
    return MakeTransformTween(transform, TweenChannel::Rotation, ShapeFor(mode), {eulerTo, 0.0f}, duration);
}

Tween Tweens::LocalRotate(Transform& transform, Vector3 eulerTo, float duration, RotateMode mode)
{
    return MakeTransformTween(transform, TweenChannel::LocalRotation, ShapeFor(mode), {eulerTo, 0.0f}, duration);
}

Tween Tweens::Rotate(Transform& transform, Quaternion to, float duration)
{
    return MakeQuaternionRotate(transform, TweenChannel::Rotation, to, duration);
}

Tween Tweens::LocalRotate(Transform& transform, Quaternion to, float duration)
{
    return MakeQuaternionRotate(transform, TweenChannel::LocalRotation, to, duration);
}

Tween Tweens::Scale(Transform& transform, Vector3 to, float duration)
{
    return MakeTransformTween(transform, TweenChannel::LocalScale, TweenShape::Lerp, {to, 0.0f}, duration);
}

Tween Tweens::Scale(Transform& transform, float to, float duration)
{
    return Scale(transform, Vector3{to, to, to}, duration);
}

// Works on the local position, so a parent that moves meanwhile still carries the transform along.
Tween Tweens::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut)
{
    return MakeShake(transform, TweenChannel::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}

// A single strength applies equally to all three axes.
Tween Tweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut)
{
    return ShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut)
{
    return MakeShake(transform, TweenChannel::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut)
{
    return ShakeRotation(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut)
{
    return MakeShake(transform, TweenChannel::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut)
{
    return ShakeScale(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return MakePunch(transform, TweenChannel::LocalScale, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return MakePunch(transform, TweenChannel::LocalPosition, punch, duration, vibrato, elasticity);
}

// The start value is fixed now and `hasGetter` stays false, as there is no property to read it
// from.
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue)
{
    Tween tween = TweenPool::Get().Create(TweenChannel::Value);
    TweenRecord& r = RecordOf(tween);
    r.start = ToVector4(from);
    r.given = ToVector4(to);
    r.duration = std::max(0.0, static_cast<double>(duration));
    // An empty std::function throws when called, so it is not wrapped; the setter then stays empty
    // and the tween still has its duration.
    if (onValue)
        r.setter = [onValue = std::move(onValue)](Vector4 v) { onValue(v.x); };
    return tween;
}

// Wraps the typed functions in Vector4 ones, moving them into the lambdas so that the record owns
// them. The current value is not read here; the getter is only stored.
template <class T> Tween Tweens::To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration)
{
    Tween tween = TweenPool::Get().Create(TweenChannel::Value);
    TweenRecord& r = RecordOf(tween);
    r.given = ToVector4(to);
    r.duration = std::max(0.0, static_cast<double>(duration));
    if (getter)
    {
        r.hasGetter = true;
        r.getter = [getter = std::move(getter)] { return ToVector4(getter()); };
    }
    if (setter)
        r.setter = [setter = std::move(setter)](Vector4 v) { setter(FromVector4<T>(v)); };
    return tween;
}

// The template body is in a .cpp file, so other files can link only to the types instantiated
// here. A new type needs a line here as well as a ToVector4 overload and a FromVector4
// specialization.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

// A tween that writes nothing and has zero duration: the whole wait is its delay, and the callback
// runs as its completion callback.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale)
{
    Tween tween = TweenPool::Get().Create(TweenChannel::None);
    TweenRecord& r = RecordOf(tween);
    r.ignoreTimeScale = ignoreTimeScale;
    r.onComplete = std::move(callback);
    tween.SetDelay(delay);
    return tween;
}

// The Sequence handle carries the same index and generation as the Tween, so both name one record.
// Its duration starts at 0 and grows as children, callbacks and intervals are added.
Sequence Tweens::NewSequence()
{
    Tween tween = TweenPool::Get().Create(TweenChannel::Sequence);
    return Sequence(tween._index, tween._generation);
}

int Tweens::Kill(const void* targetOrId, bool complete)
{
    return TweenPool::Get().KillMatching(targetOrId, complete);
}

int Tweens::Complete(const void* targetOrId)
{
    return TweenPool::Get().CompleteMatching(targetOrId);
}

bool Tweens::IsTweening(const void* targetOrId)
{
    return TweenPool::Get().IsTweening(targetOrId);
}

void Tweens::KillAll(bool complete)
{
    TweenPool::Get().KillAll(complete);
}

// For tweens in Manual mode, which the caller steps itself. Both times are passed because
// `ignoreTimeScale` is set per tween.
void Tweens::ManualUpdate(float deltaTime, float unscaledDeltaTime)
{
    TweenPool::Get().Update(TweenUpdate::Manual, deltaTime, unscaledDeltaTime);
}

void Tweens::AutoUpdate(float deltaTime, float unscaledDeltaTime)
{
    TweenPool::Get().Update(TweenUpdate::Auto, deltaTime, unscaledDeltaTime);
}

// Read when a record is created, so tweens that already exist keep their mode.
void Tweens::SetDefaultUpdateMode(TweenUpdate mode)
{
    TweenPool::Get().defaultUpdateMode = mode;
}

// Affects later tweens only, and not shakes or punches, which set a linear ease themselves.
void Tweens::SetDefaultEase(Ease ease)
{
    TweenPool::Get().defaultEase = ease;
}

int Tweens::ActiveCount()
{
    return TweenPool::Get().ActiveCount();
}

void Tweens::Reset()
{
    TweenPool::Get().Reset();
}

} // namespace Engine
