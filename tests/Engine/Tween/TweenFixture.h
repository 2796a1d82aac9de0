#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"

#include <gtest/gtest.h>
#include <string>

namespace Engine::TweenTesting
{

/// Objects in the active scene, tweens advanced by hand with chosen deltas.
class TweenTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        Tweens::Reset();
        SceneManager::Reset();
    }

    static Transform& MakeObject(std::string name = "Object", Vector3 localPosition = {})
    {
        Transform& t = SceneManager::ActiveScene().CreateGameObject(std::move(name)).GetTransform();
        t.SetLocalPosition(localPosition);
        return t;
    }

    /// One frame: game time advances by `deltaTime`, real time by `unscaledDeltaTime`.
    static void Step(float deltaTime, float unscaledDeltaTime) { Tweens::AutoUpdate(deltaTime, unscaledDeltaTime); }
    static void Step(float deltaTime) { Step(deltaTime, deltaTime); }
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Same rotation (q and -q agree) within a small angle in degrees.
inline void ExpectSameRotation(Quaternion actual, Quaternion expected, float degrees = 0.05f)
{
    EXPECT_LT(Quaternion::Angle(actual, expected), degrees)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

} // namespace Engine::TweenTesting
