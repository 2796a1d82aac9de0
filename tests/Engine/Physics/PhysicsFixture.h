#pragma once

// Small scenes for the physics tests: a headless application (so every test starts from a fresh
// world) and helpers that build colliders and bodies in code.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <string>

namespace PhysicsTesting
{

using namespace Engine;

class PhysicsTest : public ::testing::Test
{
  protected:
    static constexpr float kStep = 0.02f;

    PhysicsTest()
    {
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
    }

    /// Replaces the scene with an empty one (for tests that loop over cases).
    static void FreshScene() { SceneManager::LoadSceneNow("Empty"); }

    GameObject& Make(const std::string& name, Vector3 position, Quaternion rotation = {}, Transform* parent = nullptr)
    {
        GameObject& go = GameObject::Create(name, parent);
        go.GetTransform().SetPositionAndRotation(position, rotation);
        return go;
    }

    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::One(), Quaternion rotation = {})
    {
        GameObject& go = Make(name, position, rotation);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    SphereCollider& Sphere(const std::string& name, Vector3 position, float radius = 0.5f)
    {
        auto& sphere = Make(name, position).AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }

    /// A floor slab whose top face is at y = 0.
    BoxCollider& Floor(float halfWidth = 20.0f)
    {
        return Box("Floor", {0.0f, -0.5f, 0.0f}, {halfWidth * 2.0f, 1.0f, halfWidth * 2.0f});
    }

    static Rigidbody& Body(Component& on, float mass = 1.0f)
    {
        auto& body = on.GetGameObject().AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }

    static void Step(int steps = 1, float dt = kStep)
    {
        for (int i = 0; i < steps; ++i)
            Physics::Simulate(dt);
    }

    Testing::HeadlessGame game;
};

} // namespace PhysicsTesting
