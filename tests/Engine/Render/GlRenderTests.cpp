// Draws small scenes with the real OpenGL renderer (offscreen, so no display is needed) and checks
// pixels. Skipped, with the reason, on a machine that cannot give an OpenGL 3.3 context.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Debug/DebugOverlay.h"
#include "Engine/Haptics/Haptics.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/PixelImage.h"
#include "Engine/Render/RenderService.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/UiDrawList.h"
#include "Support/HeadlessGame.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Pixel positions and area limits in the tests below are worked out for this size, so changing it
// means checking them again.
constexpr int kWidth = 160;
constexpr int kHeight = 240;

::testing::AssertionResult Near(PixelImage::Pixel actual, PixelImage::Pixel expected, int tolerance)
{
    auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
    // Each colour channel must be within the tolerance on its own. Alpha is not compared.
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    // The casts to int make the channels print as numbers; a uint8_t would go to the stream as a
    // character.
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ") +-" << tolerance;
}

// Counts pixels whose colour is not exactly equal. Both images must be kWidth by kHeight, which
// Draw checks for the images it returns.
int Differing(const PixelImage& a, const PixelImage& b)
{
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            count += Near(a.At(x, y), b.At(x, y), 0) ? 0 : 1;
    return count;
}

PixelImage::Pixel Px(Color c)
{
    // Clamps to 0..1 and rounds to the nearest level, with halves going up: 0.5 gives 127.5 and so
    // 128.
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// Starts a small headless game for each test and gives helpers to build a scene, draw it and read
// pixels at world positions. Fog, shadows and the UI list start from a known state, and a test
// turns on what it needs.
class GlRenderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Testing::HeadlessGame::Options options;
        options.width = kWidth;
        options.height = kHeight;
        game = std::make_unique<Testing::HeadlessGame>(options);
        service = game->App().GetService<RenderService>();
        // The fatal form is needed because the next lines use the pointer. It returns from SetUp,
        // and the test body is then not run.
        ASSERT_NE(service, nullptr);
        // The skip returns before the UI list is saved. TearDown tests the same condition, so it
        // never writes back a list that was not saved.
        if (!service->Available())
            GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << service->Error();
        // The UI list is process-wide; keep whatever was in it.
        saved = UiDrawList::Current();
        UiDrawList::Current().Clear();
        // Emptying the textures as well lets the first texture a test adds have index 0.
        UiDrawList::Current().textures.clear();
        // Without fog and shadows an unlit surface keeps its exact material colour, which is what
        // the tight tolerances rely on.
        RenderSettings::Current().fog = false;
        RenderSettings::Current().shadows = false;
    }
    // Runs even when SetUp skipped or failed, so service may be null or unavailable here.
    void TearDown() override
    {
        if (service && service->Available())
            UiDrawList::Current() = saved;
    }

    // The tag lets Camera::Main find this camera. With the default clear mode, pixels that nothing
    // covers are exactly black.
    Camera& MakeCamera(Vector3 position, Vector3 euler, CameraClearFlags clear = CameraClearFlags::SolidColor)
    {
        GameObject& go = GameObject::Create("Camera");
        go.SetTag("MainCamera");
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        Camera& c = go.AddComponent<Camera>();
        c.SetClearFlags(clear);
        c.SetBackgroundColor(Color::Black());
        return c;
    }

    // The mesh name doubles as the object's name. Objects are unlit by default, so their pixels
    // can be compared with the colour passed in; lighting tests pass false.
    MeshRenderer& Add(const char* mesh, Vector3 position, Color color, bool unlit = true,
                      Vector3 scale = Vector3::One())
    {
        GameObject& go = GameObject::Create(mesh);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetLocalScale(scale);
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.EditMaterial().color = color;
        r.EditMaterial().unlit = unlit;
        return r;
    }

    // EXPECT is used because the fatal ASSERT macros cannot appear in a function that returns a
    // value. A failed draw is therefore reported, but the image is still returned.
    PixelImage Draw()
    {
        PixelImage image;
        EXPECT_TRUE(service->RenderToImage(image));
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kHeight);
        return image;
    }

    // Projects a world point and drops the fraction to find its pixel. This works because the
    // image counts rows from the bottom, as screen points do. The point has to be in view, since
    // nothing here checks the bounds.
    PixelImage::Pixel At(const PixelImage& image, const Camera& camera, Vector3 world)
    {
        Vector3 s = camera.WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // Owns the running game that service is fetched from, so service must not be used once this is
    // reset.
    std::unique_ptr<Testing::HeadlessGame> game;
    RenderService* service = nullptr;
    UiDrawList saved;
};

// Appends one quad with y growing upwards, so y1 is its top edge. The corners go in as top-left,
// top-right, bottom-right, bottom-left, and two triangles share the diagonal from the first to the
// third. It adds no draw command; Command makes one.
void AddQuad(UiDrawList& list, float x0, float y0, float x1, float y1, uint8_t a = 255, uint8_t r = 255,
             uint8_t g = 255, uint8_t b = 255)
{
    // Must be read before the vertices are added. For a second quad it is 4, so its indices become
    // 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<uint32_t>(list.vertices.size());
    // (u, v) = (0, 0) is the texture's top-left texel: the quad's top-left corner takes it.
    list.vertices.push_back({x0, y1, 0.0f, 0.0f, r, g, b, a});
    list.vertices.push_back({x1, y1, 1.0f, 0.0f, r, g, b, a});
    list.vertices.push_back({x1, y0, 1.0f, 1.0f, r, g, b, a});
    list.vertices.push_back({x0, y0, 0.0f, 1.0f, r, g, b, a});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
        list.indices.push_back(base + k);
}

// Covers everything from firstIndex to the current end of the index list, so it has to be called
// after the command's quads are added and before the next ones. One quad from index 6 gives a
// count of 12 - 6 = 6. Texture -1 is used for plain coloured quads.
UiDrawCommand Command(const UiDrawList& list, uint32_t firstIndex, int texture)
{
    UiDrawCommand c;
    c.texture = texture;
    c.firstIndex = firstIndex;
    c.indexCount = static_cast<uint32_t>(list.indices.size()) - firstIndex;
    return c;
}
} // namespace

TEST_F(GlRenderTest, UnlitObjectAppearsWhereTheCameraMathPutsIt)
{
    Camera& camera = MakeCamera({0, 2, -6}, {15, 10, 0});
    const Vector3 spot{0.8f, 0.5f, 1.0f};
    Add("Cube", spot, {1.0f, 0.0f, 1.0f}, true, {0.6f, 0.6f, 0.6f});
    Add("Sphere", {-1.5f, 1.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, true, {0.8f, 0.8f, 0.8f});
    PixelImage image = Draw();
    // The object's centre and the point of its surface in front of it share a pixel, so projecting
    // the centre is enough to hit the object.
    EXPECT_TRUE(Near(At(image, camera, spot), {255, 0, 255, 255}, 2));
    EXPECT_TRUE(Near(At(image, camera, {-1.5f, 1.0f, 2.0f}), {0, 255, 0, 255}, 2));
    EXPECT_TRUE(Near(image.At(2, 2), {0, 0, 0, 255}, 0)) << "the camera's background";
}

TEST_F(GlRenderTest, SkyIsTheGradientOfTheRayThroughEachPixel)
{
    // A pitch of -10 tilts the camera up, since positive pitch looks down.
    Camera& camera = MakeCamera({0, 0, 0}, {-10, 0, 0}, CameraClearFlags::Skybox);
    SkyMaterial& sky = RenderSettings::Current().sky;
    sky = {{0.1f, 0.3f, 0.9f}, {0.9f, 0.9f, 0.8f}, {0.3f, 0.2f, 0.1f}, 1.0f};
    PixelImage image = Draw();
    // The top row, the middle and a row near the bottom sample different parts of the gradient.
    for (int y : {kHeight - 1, kHeight / 2, 10})
    {
        // The half pixel aims the ray through the pixel's centre rather than its corner.
        const Ray ray = camera.ScreenPointToRay({kWidth / 2.0f + 0.5f, y + 0.5f, 0.0f});
        // For a unit direction, y is the sine of the angle above the horizon. In the middle row it
        // is about sin(10) = 0.17, so red is 0.9 - 0.8 * 0.17 = 0.76. A negative y blends towards
        // the bottom colour instead.
        const float t = ray.direction.y;
        const Color expected =
            t >= 0.0f ? Color::Lerp(sky.horizon, sky.top, t) : Color::Lerp(sky.horizon, sky.bottom, -t);
        EXPECT_TRUE(Near(image.At(kWidth / 2, y), Px(expected), 2)) << "row " << y;
    }
}

TEST_F(GlRenderTest, FillZeroDrawsAnEmptyOutlineAndPartialFillBlendsIn)
{
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    // Scaled by 1.2 and centred at -0.9, this cube spans x from -1.5 to -0.3 with its front face
    // at z = -0.6. The edge check below uses those numbers.
    MeshRenderer& outlined = Add("Cube", {-0.9f, 0, 0}, {1.0f, 1.0f, 0.0f}, true, {1.2f, 1.2f, 1.2f});
    MeshRenderer& half = Add("Cube", {0.9f, 0, 0}, {1.0f, 1.0f, 0.0f}, true, {1.2f, 1.2f, 1.2f});
    MaterialPropertyBlock block;
    block.SetFloat("_Fill", 0.0f);
    block.SetColor("_OutlineColor", Color::Red());
    block.SetFloat("_OutlineWidth", 40.0f); // 5 pixels on this 240-pixel screen
    outlined.SetPropertyBlock(block);
    // The outline settings are still in the block, so the second cube differs from the first only
    // in its fill.
    block.SetFloat("_Fill", 0.5f);
    half.SetPropertyBlock(block);
    PixelImage image = Draw();

    // The tolerance of 0 means that no trace of the fill or the outline may reach the middle.
    EXPECT_TRUE(Near(At(image, camera, {-0.9f, 0, 0}), {0, 0, 0, 255}, 0)) << "the inside stays empty";
    // Half of yellow over black is 127.5 in red and green, which rounds to 128.
    EXPECT_TRUE(Near(At(image, camera, {0.9f, 0, 0}), {128, 128, 0, 255}, 3)) << "half the fill over black";
    // Just outside the cube's left edge: the outline.
    Vector3 edge = camera.WorldToScreenPoint({-1.5f, 0, -0.6f});
    // Two pixels to the left of the edge is still inside the 5 pixel outline.
    EXPECT_TRUE(Near(image.At(static_cast<int>(edge.x) - 2, static_cast<int>(edge.y)), {255, 0, 0, 255}, 2));
    // Well away from both: untouched.
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight - 5), {0, 0, 0, 255}, 0));
}

TEST_F(GlRenderTest, LitFacesTurnedToTheSunAreBrighterAndShadowsDarkenTheGround)
{
    // The fixture turned shadows off, so this test has to ask for them.
    RenderSettings::Current().shadows = true;
    RenderSettings::Current().shadowStrength = 1.0f;
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({90, 0, 0}); // straight down
    sun.AddComponent<Light>();
    Camera& camera = MakeCamera({0, 6, -6}, {45, 0, 0});
    Add("Plane", {0, 0, 0}, Color::White(), false);
    // The cube floats from y = 1.5 to 2.5, which lets the camera see the ground underneath it.
    Add("Cube", {0, 2, 0}, Color::White(), false);
    PixelImage image = Draw();

    // The middle of the top face, at 2 + 0.5. The next sample is the middle of the front face, at
    // z = -0.5, which the vertical light only grazes.
    const Color top = image.ColorAt(static_cast<int>(camera.WorldToScreenPoint({0, 2.5f, 0}).x),
                                    static_cast<int>(camera.WorldToScreenPoint({0, 2.5f, 0}).y));
    const Color front = image.ColorAt(static_cast<int>(camera.WorldToScreenPoint({0, 2, -0.5f}).x),
                                      static_cast<int>(camera.WorldToScreenPoint({0, 2, -0.5f}).y));
    EXPECT_GT(top.r, front.r + 0.1f) << "the top faces the sun, the front does not";
    // The sun shines straight down, so the shadow lies directly below the cube, within 0.5 of the
    // origin in x and z. This point is inside it and the next one, at x = 3, is well outside.
    const Color shaded = image.ColorAt(static_cast<int>(camera.WorldToScreenPoint({0.2f, 0, 0.2f}).x),
                                       static_cast<int>(camera.WorldToScreenPoint({0.2f, 0, 0.2f}).y));
    const Color open = image.ColorAt(static_cast<int>(camera.WorldToScreenPoint({3, 0, 0}).x),
                                     static_cast<int>(camera.WorldToScreenPoint({3, 0, 0}).y));
    EXPECT_LT(shaded.r, open.r - 0.2f) << "ground under the cube is in its shadow";
}

TEST_F(GlRenderTest, TransparentAndFoggedSurfacesBlendWithWhatIsBehind)
{
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    // The blue quad spans x from -2 to 1 at z = 1, behind the whole of the glass and wide enough
    // to show beside it.
    Add("Quad", {-0.5f, 0, 1}, Color::Blue(), true, {3, 3, 1});
    MeshRenderer& glass = Add("Quad", {-0.5f, 0, 0}, {1.0f, 0.0f, 0.0f, 0.5f}, true, {1, 1, 1});
    // The alpha of 0.5 in the colour is not relied on alone; the material is also marked as
    // transparent so that it blends.
    glass.EditMaterial().transparent = true;
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogColor = Color::White();
    // The quads are 5 and 6 units from the camera, well short of the fog's start, so their colours
    // stay pure.
    RenderSettings::Current().fogStart = 20.0f;
    RenderSettings::Current().fogEnd = 30.0f;
    // The front face is at z = 36, which is 41 units from the camera and past the fog's end at 30.
    // The black cube must therefore come out fully white.
    Add("Cube", {0, 14, 40}, Color::Black(), true, {8, 8, 8});
    PixelImage image = Draw();
    EXPECT_TRUE(Near(At(image, camera, {-0.5f, 0, 0}), {128, 0, 128, 255}, 3));
    EXPECT_TRUE(Near(At(image, camera, {0.7f, 0.7f, 1}), {0, 0, 255, 255}, 1)) << "beside the glass";
    EXPECT_TRUE(Near(At(image, camera, {0, 14, 36}), {255, 255, 255, 255}, 1)) << "past the fog's end";
}

TEST_F(GlRenderTest, UiListIsDrawnOverTheSceneTexturedClippedAndBlended)
{
    // The scene holds no objects, so the UI quads blend over plain black.
    MakeCamera({0, 0, -5}, {0, 0, 0});
    UiDrawList& list = UiDrawList::Current();
    // A 2x2 texture: top row green, blue; bottom row white, black.
    UiTexture texture;
    texture.width = 2;
    texture.height = 2;
    // Four bytes per texel, with the top row first.
    texture.rgba = {0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
    texture.version = 1;
    list.textures.push_back(texture);

    AddQuad(list, 10, 10, 50, 50, 255, 255, 0, 0);
    list.commands.push_back(Command(list, 0, -1));
    // Where the next quad's indices will start: 6 after one quad. It has to be read before
    // AddQuad.
    uint32_t first = static_cast<uint32_t>(list.indices.size());
    // Offset by half a pixel so that pixel centres fall on texel centres.
    AddQuad(list, 59.5f, 9.5f, 99.5f, 49.5f);
    list.commands.push_back(Command(list, first, 0));
    first = static_cast<uint32_t>(list.indices.size());
    // Alpha 128 on white over black gives 255 * 128 / 255 = 128 in each channel.
    AddQuad(list, 110, 10, 150, 50, 128);
    list.commands.push_back(Command(list, first, -1));
    first = static_cast<uint32_t>(list.indices.size());
    AddQuad(list, 10, 100, 150, 140, 255, 0, 255, 255);
    // The quad runs from x = 10 to 150, but the clip rectangle keeps only 10 to 80. The sample at
    // 40 must show it and the one at 120 must not.
    UiDrawCommand clipped = Command(list, first, -1);
    clipped.clip = true;
    clipped.clipX = 10;
    clipped.clipY = 100;
    clipped.clipWidth = 70;
    clipped.clipHeight = 40;
    list.commands.push_back(clipped);

    PixelImage image = Draw();
    EXPECT_TRUE(Near(image.At(30, 30), {255, 0, 0, 255}, 0));
    // The pixel's centre is (69.5, 39.5), so u = (69.5 - 59.5) / 40 = 0.25 and, from the top, v =
    // (49.5 - 39.5) / 40 = 0.25. That is the centre of the first texel, so filtering cannot mix in
    // a neighbour.
    EXPECT_TRUE(Near(image.At(69, 39), {0, 255, 0, 255}, 1)) << "top-left texel at the quad's top-left";
    EXPECT_TRUE(Near(image.At(89, 39), {0, 0, 255, 255}, 1));
    EXPECT_TRUE(Near(image.At(69, 19), {255, 255, 255, 255}, 1));
    EXPECT_TRUE(Near(image.At(89, 19), {0, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(image.At(130, 30), {128, 128, 128, 255}, 2)) << "half-transparent white over black";
    EXPECT_TRUE(Near(image.At(40, 120), {0, 255, 255, 255}, 0));
    EXPECT_TRUE(Near(image.At(120, 120), {0, 0, 0, 255}, 0)) << "outside the clip rectangle";

    // The texture is sent again only when its version moves on.
    list.textures[0].rgba[0] = 255;
    // The texel's red byte has changed but the version has not, so the earlier green must still be
    // drawn.
    EXPECT_TRUE(Near(Draw().At(69, 39), {0, 255, 0, 255}, 1));
    // With the new version the raised red byte arrives, and red with green gives yellow.
    list.textures[0].version = 2;
    EXPECT_TRUE(Near(Draw().At(69, 39), {255, 255, 0, 255}, 1));
}

TEST_F(GlRenderTest, DebugOverlayTogglesWithItsKeyAndShowsFrameStatsAndHaptics)
{
    MakeCamera({0, 0, -5}, {0, 0, 0});
    // Played before the overlay is shown, so the text must report an effect from an earlier frame.
    // Its two values appear as 0.80/0.30.
    Haptics::PlayTransient(0.8f, 0.3f);
    game->RunFrames(2);
    EXPECT_FALSE(DebugOverlay::IsVisible());
    // While hidden, the overlay has no draw list at all rather than an empty one.
    EXPECT_EQ(DebugOverlay::DrawList(), nullptr);
    const PixelImage before = Draw();

    // The key is only queued here; the overlay changes when the next frame handles it.
    Input::QueueKey(DebugOverlay::ToggleKey, true);
    game->RunFrames(1);
    ASSERT_TRUE(DebugOverlay::IsVisible());
    ASSERT_NE(DebugOverlay::DrawList(), nullptr);
    const std::string text = DebugOverlay::Text();
    for (const char* part : {"FPS", "FRAME", "TIME SCALE 1.00", "HAPTICS ON 1", "T 0.80/0.30"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in:\n" << text;

    // Drawn in the top-left corner, over the scene.
    const PixelImage after = Draw();
    // The area is 60 by 40 pixels, 2400 in all. Only a count is checked, because the statistics
    // and so the exact glyphs vary from run to run.
    int changed = 0;
    for (int y = kHeight - 40; y < kHeight; ++y)
        for (int x = 0; x < 60; ++x)
            changed += !(after.At(x, y) == before.At(x, y));
    EXPECT_GT(changed, 100);

    // Releasing one key and pressing the other in the same frame must toggle once. If the release
    // toggled too, the two would cancel out and the overlay would stay visible.
    Input::QueueKey(DebugOverlay::ToggleKey, false);
    Input::QueueKey(DebugOverlay::AlternateToggleKey, true);
    game->RunFrames(1);
    EXPECT_FALSE(DebugOverlay::IsVisible());
}

TEST_F(GlRenderTest, ScreenshotRequestedDuringAFrameIsWrittenWhenItIsDrawn)
{
    MakeCamera({0, 0, -5}, {0, 0, 0});
    Testing::TempDir dir;
    // Nothing here creates the "sub" folder, so writing the screenshot has to.
    const auto file = dir.Path() / "sub" / "shot.png";
    // This only files a request: nothing is written until the next frame is drawn, which is why it
    // is still pending on the next line.
    Screenshot::Capture(file.string());
    EXPECT_TRUE(Screenshot::IsPending());
    game->RunFrames(1);
    EXPECT_FALSE(Screenshot::IsPending());
    EXPECT_EQ(Screenshot::Written(), 1);
    PixelImage read;
    ASSERT_TRUE(PixelImage::ReadFile(file, read));
    EXPECT_EQ(read.width, kWidth);
    EXPECT_EQ(read.height, kHeight);
    // The scene is empty, so even after going through the file the corner must be exactly the
    // black background.
    EXPECT_TRUE(Near(read.At(0, 0), {0, 0, 0, 255}, 0));
}

// A storey of a tower seen from outside: a wall with crates behind it, a slab over crates that
// still stand in view. Leaving out what is hidden, from the camera and from the sun, must not
// change one pixel.
TEST_F(GlRenderTest, LeavingOutWhatIsHiddenChangesNoPixel)
{
    RenderSettings::Current().shadows = true;
    RenderSettings::Current().fog = true;
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({60, 30, 0});
    sun.AddComponent<Light>();
    MakeCamera({0, 3, -8}, {15, 0, 0}, CameraClearFlags::Skybox);
    const Color grey{0.7f, 0.7f, 0.7f};
    Add("Cube", {0, -0.5f, 6}, grey, false, {20, 1, 20});
    Add("Cube", {0, 4.5f, 6}, grey, false, {8, 0.4f, 8});
    // The wall covers x from -4 to 0 and y from -0.5 to 3.5 at z = 4.
    Add("Cube", {-2, 1.5f, 4}, grey, false, {4, 4, 0.3f});
    for (int i = 0; i < 6; ++i)
    {
        // The crates' centres run from x = -3.5 to -0.5 at z = 6, behind the wall. The spheres
        // start at x = 1, beyond its right edge, so they stay in view.
        Add("Cube", {-3.5f + static_cast<float>(i) * 0.6f, 0.5f, 6}, Color{0.8f, 0.3f, 0.2f}, false);
        Add("Sphere", {1.0f + static_cast<float>(i) * 0.5f, 0.5f, 5 + static_cast<float>(i)}, Color{0.2f, 0.4f, 0.8f},
            false);
    }
    const PixelImage culled = Draw();
    // If nothing were left out, the two images would match without proving anything, so the test
    // stops here.
    ASSERT_GT(service->LastQueue().occludedCount, 0u) << "something here is hidden";
    RenderSettings::Current().occlusionCulling = false;
    const PixelImage all = Draw();
    // Confirms that the switch took effect and that the second image really drew everything.
    EXPECT_EQ(service->LastQueue().occludedCount, 0u);
    EXPECT_EQ(Differing(culled, all), 0);
}

// The kept shadow map of what stands still, with what moves drawn over a copy of it, makes the
// same shadows as every caster drawn each frame; and a kept caster that moves leaves no shadow
// where it stood.
TEST_F(GlRenderTest, AKeptShadowMapDrawsTheSamePixelsAsEveryCasterDrawnAgain)
{
    RenderSettings::Current().shadows = true;
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({55, 30, 0});
    sun.AddComponent<Light>();
    const Camera& camera = MakeCamera({0, 5, -6}, {30, 0, 0}, CameraClearFlags::Skybox);
    const Color grey{0.7f, 0.7f, 0.7f};
    Add("Cube", {0, -0.5f, 6}, grey, false, {200, 1, 200});
    MeshRenderer& crate = Add("Cube", {-1.5f, 0.75f, 5}, Color{0.8f, 0.3f, 0.2f}, false, {1.5f, 1.5f, 1.5f});
    Add("Cylinder", {1.5f, 1.0f, 7}, Color{0.3f, 0.6f, 0.3f}, false, {0.5f, 2.0f, 0.5f});
    MeshRenderer& ball = Add("Sphere", {0, 1.5f, 4}, Color{0.2f, 0.4f, 0.8f}, false);
    // Counts across both calls of settle, so the ball carries on from where it was instead of
    // jumping back to its start.
    int frame = 0;
    // Draws a number of frames in which only the ball moves: in frame n its x is sin(0.2 * n).
    // What stands still can then go into the kept map, while the ball has to be drawn afresh.
    auto settle = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame)
        {
            ball.GetTransform().SetPosition({Mathf::Sin(static_cast<float>(frame) * 0.2f), 1.5f, 4});
            Draw();
        }
    };
    settle(40);
    // A key of zero would mean that no kept map is in use, and the comparison below would then
    // compare two ordinary draws.
    ASSERT_NE(service->LastQueue().shadowKeptKey, 0u);
    ASSERT_GE(service->LastQueue().shadowKeptCount, 3u) << "the floor, the crate and the post";
    // The ball is not moved between this draw and the next, so the cache setting is the only
    // difference between the two images.
    const PixelImage kept = Draw();
    RenderSettings::Current().shadowCache = false;
    EXPECT_EQ(Differing(kept, Draw()), 0);

    RenderSettings::Current().shadowCache = true;
    // The cache was off for a draw, so the still objects get time to be kept again before one of
    // them is moved.
    settle(40);
    ASSERT_NE(service->LastQueue().shadowKeptKey, 0u);
    // On the floor just behind the crate, away from the sun: in its shadow, then lit once it moves.
    const Vector3 behind{-1.5f - 1.2f, 0.0f, 5.0f + 1.4f};
    const PixelImage shaded = Draw();
    // Only z changes, from 5 to 2. Until now the crate stood still, so its shadow was part of the
    // kept map.
    crate.GetTransform().SetPosition({-1.5f, 0.75f, 2.0f});
    // Drawn straight after the move, with no settling frames, because this is when an outdated
    // kept map would still show the old shadow.
    const PixelImage moved = Draw();
    EXPECT_LT(At(shaded, camera, behind).r + 20, At(moved, camera, behind).r) << "the shadow went with the crate";
    RenderSettings::Current().shadowCache = false;
    // The image made right after the move must also match one with every caster drawn again, so
    // the crate's new shadow is checked as well as the old one.
    EXPECT_EQ(Differing(moved, Draw()), 0);
}

// Faces are lit once per face unless a point light asks the pixels to light themselves: both ways
// must give the same sunlight, ambient light and shadows, and the point light its own glow.
TEST_F(GlRenderTest, FacesLitOnceAndPixelsLitThemselvesAgreeAndAPointLightGlowsOnlyInTheSecond)
{
    RenderSettings::Current().shadows = true;
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogStart = 4.0f;
    RenderSettings::Current().fogEnd = 30.0f;
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    MakeCamera({0, 4, -7}, {25, 10, 0}, CameraClearFlags::Skybox);
    Add("Plane", {0, 0, 0}, Color{0.5f, 0.5f, 0.4f}, false);
    // Two units high and centred at y = 1, the cube stands on the plane. The turn of 30 degrees
    // shows the camera faces at different angles to the sun.
    Add("Cube", {0, 1, 0}, Color{0.9f, 0.4f, 0.3f}, false, {1.5f, 2, 1.5f}).GetTransform().SetEulerAngles({0, 30, 0});
    Add("Sphere", {2, 0.5f, 1}, Color{0.3f, 0.5f, 0.9f}, false);
    // A sign drawn from both sides, seen from its back: lit as the side the camera sees.
    MeshRenderer& sign = Add("Plane", {-2, 1.2f, 1}, Color{0.4f, 0.8f, 0.4f}, false, {0.2f, 1, 0.2f});
    sign.GetTransform().SetEulerAngles({80, 20, 0});
    sign.EditMaterial().doubleSided = true;
    // Drawn before any point light exists, so this is the image with faces lit once per face.
    const PixelImage faces = Draw();

    GameObject& bulb = GameObject::Create("Bulb");
    bulb.GetTransform().SetPosition({1, 0.5f, -2});
    Light& point = bulb.AddComponent<Light>();
    point.SetType(LightType::Point);
    point.SetRange(3.0f);
    // At zero intensity the light is present, which switches to lighting per pixel, but adds
    // nothing. Any difference from the first image then comes from the method alone.
    point.SetIntensity(0.0f);
    const PixelImage pixels = Draw();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += Near(faces.At(x, y), pixels.At(x, y), 8) ? 0 : 1;
    // Normals from derivatives waver a little, most on faces edge-on to the sun (a few levels),
    // and across a face's edge may take a neighbour's for a pixel here and there.
    EXPECT_LT(differing, kWidth * kHeight / 200);

    point.SetIntensity(2.0f);
    point.SetColor({0.3f, 0.6f, 1.0f});
    const PixelImage lit = Draw();
    // The reference from MakeCamera was not kept, so the camera is found again through its
    // MainCamera tag.
    const Camera& camera = *Camera::Main();
    // The floor directly below the bulb, 0.5 away and well within its range of 3. Both samples use
    // the same pixel, once without the bulb and once with it glowing.
    const Color dark = faces.ColorAt(static_cast<int>(camera.WorldToScreenPoint({1, 0, -2}).x),
                                     static_cast<int>(camera.WorldToScreenPoint({1, 0, -2}).y));
    const Color glow = lit.ColorAt(static_cast<int>(camera.WorldToScreenPoint({1, 0, -2}).x),
                                   static_cast<int>(camera.WorldToScreenPoint({1, 0, -2}).y));
    // Blue is the strongest channel of the bulb's colour, so the glow shows most clearly there.
    EXPECT_GT(glow.b, dark.b + 0.2f) << "the floor under the bulb";
}
