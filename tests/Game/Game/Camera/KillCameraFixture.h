#pragma once

// A small stage for the kill cameras: a camera hung from a turned, offset holder (so that a camera
// put back in the wrong space shows), the scene's time controller, and guards to shoot.

#include "Demos/CameraDemoTargets.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Game/Enemy.h"
#include "Game/Layers.h"
#include "Game/Timer.h"
#include "Generic/TimeController.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Testing
{

class KillCameraStage : public ::testing::Test
{
  protected:
    KillCameraStage()
    {
        holder.GetTransform().SetLocalPositionAndRotation({1.0f, 2.0f, -3.0f}, Engine::Quaternion::Euler(0, 20, 0));
        cameraObject.GetTransform().SetParent(&holder.GetTransform(), false);
        cameraObject.GetTransform().SetLocalPositionAndRotation({0.5f, 6.0f, -12.0f},
                                                                Engine::Quaternion::Euler(12, -20, 0));
        cameraObject.SetTag("MainCamera");
        camera.SetFieldOfView(57.0f);
        SceneLinks::InitMainCamera(&camera);
        // Something to stand on: guards that lose the ground under them fall dead by themselves.
        floor.SetLayer(Game::Layers::Hard);
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<Engine::BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});
    }
    ~KillCameraStage() override { SceneLinks::InitMainCamera(nullptr); }

    /// The camera as it must be once a kill camera lets go.
    struct Pose
    {
        Engine::Transform* parent = nullptr;
        Engine::Vector3 localPosition{};
        Engine::Quaternion localRotation{};
        float fieldOfView = 0.0f;
    };
    Pose CameraPose() const
    {
        const Engine::Transform& t = cameraObject.GetTransform();
        return {t.Parent(), t.LocalPosition(), t.LocalRotation(), camera.FieldOfView()};
    }
    void ExpectRestored(const Pose& before) const
    {
        const Pose now = CameraPose();
        EXPECT_EQ(now.parent, before.parent);
        EXPECT_EQ(now.localPosition.x, before.localPosition.x);
        EXPECT_EQ(now.localPosition.y, before.localPosition.y);
        EXPECT_EQ(now.localPosition.z, before.localPosition.z);
        EXPECT_EQ(now.localRotation.x, before.localRotation.x);
        EXPECT_EQ(now.localRotation.y, before.localRotation.y);
        EXPECT_EQ(now.localRotation.z, before.localRotation.z);
        EXPECT_EQ(now.localRotation.w, before.localRotation.w);
        EXPECT_EQ(now.fieldOfView, before.fieldOfView);
    }
    bool CameraMoved(const Pose& before) const
    {
        const Pose now = CameraPose();
        return !(now.localPosition == before.localPosition) || now.fieldOfView != before.fieldOfView;
    }

    /// A living guard standing on the floor at (x, z), facing -z, in `chunk` when given.
    Game::Enemy& Guard(const std::string& name, Engine::Vector3 position, Engine::Transform* chunk = nullptr)
    {
        position.y = 0.05f;
        if (!guardPrefab)
            guardPrefab = Engine::Resources::Load<Engine::Prefab>("Prefabs/Characters/Enemy");
        Engine::GameObject& guard =
            Engine::Instantiate(guardPrefab, position, Engine::Quaternion::Euler(0, 180, 0), chunk);
        guard.SetName(name);
        auto* enemy = guard.GetComponent<Game::Enemy>();
        EXPECT_NE(enemy, nullptr);
        Demos::BringToLife(*enemy);
        return *enemy;
    }

    /// The slow motion the kill cameras file.
    const Generic::TimeController::TimeScaleChangeRequest* KillCameraRequest() const
    {
        const auto* current = timeController->CurrentRequest();
        return current && current->Priority == Generic::TimeController::Priority::KillCamera ? current : nullptr;
    }

    HeadlessGame game;
    Engine::GameObject& floor = Engine::GameObject::Create("Floor");
    Engine::GameObject& holder = Engine::GameObject::Create("Holder");
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    std::unique_ptr<Game::Timer> timer = std::make_unique<Game::Timer>();
    std::unique_ptr<Generic::TimeController> timeController = std::make_unique<Generic::TimeController>();
    std::shared_ptr<const Engine::Prefab> guardPrefab;
};

} // namespace Testing
