// The spire binary draws the demo scene offscreen with no display and writes a PNG; its pixels
// are checked against the camera math of the same scene loaded here.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/PixelImage.h"
#include "Engine/Render/RenderSettings.h"
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace Engine;
namespace fs = std::filesystem;

namespace
{
using Testing::SpireRun;

int Difference(PixelImage::Pixel a, Color b)
{
    auto d = [](uint8_t x, float y) { return std::abs(int(x) - int(std::lround(Mathf::Clamp01(y) * 255.0f))); };
    return std::max({d(a.r, b.r), d(a.g, b.g), d(a.b, b.b)});
}
} // namespace

TEST(Screenshot, HeadlessDemoSceneShowsTheSkyAndTheMarkerWhereTheCameraSaysItIs)
{
    Testing::TempDir dir;
    const fs::path png = dir.Path() / "demo.png";
    SpireRun run = Testing::RunSpire("--headless --scene Scenes/RenderDemo --screenshot '" + png.string() +
                                     "' --at-frame 30 --data-dir '" + (dir.Path() / "data").string() + "'");
    if (run.output.find("Rendering is unavailable") != std::string::npos)
        GTEST_SKIP() << "no OpenGL on this machine:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PixelImage image;
    std::string error;
    ASSERT_TRUE(PixelImage::ReadFile(png, image, &error)) << error;
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // The same scene on the same virtual screen, for the camera math.
    Testing::HeadlessGame::Options options;
    options.scene = "Scenes/RenderDemo";
    options.width = 540;
    options.height = 960;
    Testing::HeadlessGame game(options);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const GameObject* marker = game.ActiveScene().Find("Marker");
    ASSERT_NE(marker, nullptr);

    const Vector3 centre = camera->WorldToScreenPoint(marker->GetTransform().Position());
    ASSERT_GT(centre.z, 0.0f);
    EXPECT_EQ(Difference(image.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), {1.0f, 0.0f, 1.0f}), 0)
        << "the unlit magenta marker at (" << centre.x << ", " << centre.y << ")";

    // The top of the frame is sky, shaded by how high each pixel's ray points.
    const SkyMaterial& sky = RenderSettings::Current().sky;
    int previousRed = -1;
    for (int y : {959, 900, 840})
    {
        const Ray ray = camera->ScreenPointToRay({30.5f, y + 0.5f, 0.0f});
        ASSERT_GT(ray.direction.y, 0.0f);
        const Color expected = Color::Lerp(sky.horizon, sky.top, std::pow(ray.direction.y, sky.exponent));
        EXPECT_LE(Difference(image.At(30, y), expected), 3) << "row " << y;
        // Bluer toward the top: less red the higher the pixel.
        if (previousRed >= 0)
        {
            EXPECT_GT(int(image.At(30, y).r), previousRed) << "row " << y;
        }
        previousRed = image.At(30, y).r;
    }
}

TEST(Screenshot, WithoutAtFrameTheFirstFrameIsCapturedAndTheRunEnds)
{
    Testing::TempDir dir;
    const fs::path png = dir.Path() / "first.png";
    SpireRun run =
        Testing::RunSpire("--headless --scene Scenes/RenderDemo --screenshot '" + png.string() + "' --summary '" +
                          (dir.Path() / "s.json").string() + "' --data-dir '" + (dir.Path() / "data").string() + "'");
    if (run.output.find("Rendering is unavailable") != std::string::npos)
        GTEST_SKIP() << "no OpenGL on this machine:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(png));
    EXPECT_NE(run.output.find("frame 1 written"), std::string::npos) << run.output;

    // A capture frame the run never reaches is an error, not silence.
    SpireRun tooShort = Testing::RunSpire("--headless --scene Scenes/RenderDemo --frames 5 --screenshot '" +
                                          (dir.Path() / "never.png").string() + "' --at-frame 50 --data-dir '" +
                                          (dir.Path() / "data").string() + "'");
    EXPECT_NE(tooShort.exitCode, 0);
    EXPECT_NE(tooShort.output.find("No screenshot"), std::string::npos) << tooShort.output;
    EXPECT_FALSE(fs::exists(dir.Path() / "never.png"));
}
