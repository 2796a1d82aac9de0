// Renders the UI demo scene with the real binary and checks that the button and its label are
// drawn where the layout puts them, by pixel colour.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiSystem.h"
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stb/stb_image.h>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace Engine;

namespace
{
constexpr int kFrame = 30;

using Testing::RunSpire;
using Testing::SpireRun;

struct Picture
{
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    /// RGB at a screen point (pixels from the bottom-left, as the UI counts them).
    std::array<int, 3> At(float x, float y) const
    {
        int px = std::clamp(static_cast<int>(x), 0, width - 1);
        int row = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
        const unsigned char* p = pixels.get() + (static_cast<size_t>(row) * width + px) * 3;
        return {p[0], p[1], p[2]};
    }
};

bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b, int tolerance)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

RectTransform& RectAt(const std::string& path)
{
    GameObject* go = SceneManager::ActiveScene().Find(path);
    if (!go || !go->GetComponent<RectTransform>())
        throw std::runtime_error("no UI object " + path);
    return *go->GetComponent<RectTransform>();
}
} // namespace

TEST(UiDemoScreenshot, ButtonAndLabelAreDrawnWhereTheLayoutPutsThem)
{
    Testing::TempDir dir;
    const fs::path png = dir.Path() / "ui-demo.png";
    SpireRun run = RunSpire("--headless --scene Scenes/UiDemo --screenshot '" + png.string() + "' --at-frame " +
                            std::to_string(kFrame) + " --frames " + std::to_string(kFrame + 1) + " --data-dir '" +
                            (dir.Path() / "data").string() + "'");
    // Only a machine without OpenGL excuses a missing picture; any other failure is a fault.
    if (run.output.find("Rendering is unavailable") != std::string::npos)
        GTEST_SKIP() << "no OpenGL on this machine:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(png)) << run.output;

    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(png.string().c_str(), &picture.width, &picture.height, &channels, 3));
    ASSERT_NE(picture.pixels, nullptr) << stbi_failure_reason();

    // The same scene, the same frames, laid out in-process for a screen of the picture's size.
    Testing::HeadlessGame::Options options;
    options.scene = "Scenes/UiDemo";
    Testing::HeadlessGame game(options);
    UiSystem::SetScreenSize({static_cast<float>(picture.width), static_cast<float>(picture.height)});
    game.RunFrames(kFrame);
    UiSystem::LayoutAll();

    const Rect button = RectAt("Canvas/Menu/PrimaryButton").ScreenRect();
    RectTransform& labelRect = RectAt("Canvas/Menu/PrimaryButton/Label");
    ASSERT_GT(button.width, 100.0f);

    // The button's face (right of the label, clear of the icon) in its colour; beside it, not.
    const std::array<int, 3> orange{0xFF, 0xB2, 0x1E};
    const float y = button.Center().y;
    for (float fx : {0.88f, 0.92f})
        EXPECT_TRUE(Near(picture.At(button.x + button.width * fx, y), orange, 12)) << "at " << fx << " of the button";
    EXPECT_TRUE(Near(picture.At(button.x + button.width * 0.5f, button.YMax() - 6), orange, 12));
    EXPECT_FALSE(Near(picture.At(button.x - 12, y), orange, 40));
    EXPECT_FALSE(Near(picture.At(button.Center().x, button.YMax() + 12), orange, 40));

    // The label: white letters inside the label's rect, centred where the text layout centres them.
    Text* label = labelRect.GetGameObject().GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    const TextLayout& layout = label->Layout(labelRect);
    ASSERT_EQ(layout.lines.size(), 1u);
    const float scale = labelRect.GetCanvas()->ScaleFactor();
    const Vector2 lineCentre = labelRect.LocalPointToScreen(
        {labelRect.GetRect().XMin() + layout.lines[0].x + layout.lines[0].width * 0.5f, 0.0f});
    const Rect area = labelRect.ScreenRect();
    int white = 0;
    float minX = 1e9f, maxX = -1e9f;
    for (float px = area.XMin(); px < area.XMax(); px += 1.0f)
        for (float py = area.YMin(); py < area.YMax(); py += 1.0f)
            if (Near(picture.At(px, py), {255, 255, 255}, 24))
            {
                ++white;
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
            }
    EXPECT_GT(white, 200) << "the label's letters";
    EXPECT_NEAR((minX + maxX) * 0.5f, lineCentre.x, 6.0f * std::max(scale, 1.0f));
    EXPECT_NEAR(maxX - minX, layout.lines[0].width * scale, 12.0f);
}
