// The shooting range through the real binary: a scripted tap on a guard's head goes through touch
// input, shot targeting, the gun and its bullet, and the guard goes down.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Game/Enemy.h"
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace Engine;
namespace fs = std::filesystem;

namespace
{

/// Where a guard's head is on the binary's 540x960 screen, from the same scene loaded here.
Vector3 HeadOnScreen(const char* guard)
{
    Testing::HeadlessGame::Options options;
    options.scene = "Scenes/ShootingRange";
    options.width = 540;
    options.height = 960;
    Testing::HeadlessGame game(options);
    game.RunFrames(2);
    const GameObject* target = game.ActiveScene().Find(guard);
    const Camera* camera = Camera::Main();
    if (!target || !camera)
        return {-1, -1, -1};
    const Collider* head = target->GetComponent<Game::Enemy>()->HeadCollider();
    return camera->WorldToScreenPoint(head->Bounds().center);
}

/// Runs the range for 120 frames with one tap at frame 40 (the gun is ready half a second in).
Testing::SpireRun RunWithTap(const Testing::TempDir& dir, float x, float y)
{
    const fs::path script = dir.Path() / "tap.txt";
    std::ofstream(script) << "40 tap " << std::lround(x) << " " << std::lround(y) << "\n";
    return Testing::RunSpire("--headless --scene Scenes/ShootingRange --frames 120 --script " + Testing::Quote(script) +
                             " --data-dir " + Testing::Quote(dir.Path() / "data"));
}

} // namespace

TEST(ShootingRange, ATapOnAGuardsHeadShootsHimDown)
{
    const Vector3 head = HeadOnScreen("Target_2");
    ASSERT_GT(head.z, 0.0f) << "the guard is in front of the camera";

    Testing::TempDir dir;
    const Testing::SpireRun run = RunWithTap(dir, head.x, head.y);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ShootingRange: Target_2 down"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Target_1 down"), std::string::npos) << "only the guard under the tap falls";
}

TEST(ShootingRange, ATapIntoTheSkyHitsNobody)
{
    Testing::TempDir dir;
    const Testing::SpireRun run = RunWithTap(dir, 270.0f, 860.0f);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("ShootingRange: Target_"), std::string::npos) << run.output;
}
