/*
 * Checks the camera's conversions between world, viewport and screen space, its field-of-view
 * formulas, and how the main camera is chosen. Most tests apply a pose to one camera in a headless
 * game with a 1080 by 1920 virtual screen, then compare results with hand-worked values or with a
 * round trip back to the starting point. Screen and viewport points have their origin at the
 * bottom left and carry depth along the view direction in z.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
void ExpectCameraNear(Vector3 a, Vector3 b, float tolerance, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct CameraPose
{
    Vector3 position;
    Vector3 euler;
    float fov;
    bool orthographic;
};

// The order matters: the first pose is unrotated at the origin and the second is used for the
// viewport rectangle test, both picked by index. The others add roll, a nearly vertical view and
// an orthographic camera.
const CameraPose kCameraPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, 60.0f, false},         {{0, 5.2f, -10.5f}, {20, 0, 0}, 60.0f, false},
    {{12, -3, 40}, {-35, 140, 10}, 35.0f, false}, {{-7, 30, 2}, {89, -60, 0}, 90.0f, false},
    {{3, 4, -5}, {10, 20, 30}, 60.0f, true},
};

// Members are built in the order they are declared, so the headless game exists before the object,
// and the object before its camera.
class CameraTest : public ::testing::Test
{
  protected:
    Testing::HeadlessGame game;
    GameObject& go = GameObject::Create("Camera");
    Camera& camera = go.AddComponent<Camera>();

    void Apply(const CameraPose& p)
    {
        go.GetTransform().SetPosition(p.position);
        go.GetTransform().SetEulerAngles(p.euler);
        camera.SetFieldOfView(p.fov);
        camera.SetOrthographic(p.orthographic);
        camera.SetOrthographicSize(6.0f);
    }
};
} // namespace

TEST_F(CameraTest, ScreenIsTheHeadlessGamesVirtualScreen)
{
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(camera.PixelWidth(), 1080);
    EXPECT_NEAR(camera.Aspect(), 1080.0f / 1920.0f, 1e-6f);
}

TEST_F(CameraTest, WorldPointProjectedAndCastBackLandsOnItself)
{
    // Positions in the camera's own space. Each z is positive, so the points lie in front of the
    // camera, and z is also the depth expected back.
    const Vector3 offsets[] = {{0, 0, 8}, {2.5f, -1.0f, 12}, {-3, 4, 30}, {0.4f, 0.3f, 1.5f}};
    for (const CameraPose& pose : kCameraPoses)
    {
        Apply(pose);
        const Transform& t = go.GetTransform();
        for (Vector3 local : offsets)
        {
            const Vector3 world = t.TransformPoint(local);
            const Vector3 screen = camera.WorldToScreenPoint(world);
            // Depth is the distance along the view direction.
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            const Ray ray = camera.ScreenPointToRay(screen);
            // The length of the point's projection onto the ray, given a unit direction.
            // GetPoint(along) is then the spot on the ray's line nearest to the point, and it
            // matches the point only if the ray passes through it.
            const float along = Vector3::Dot(world - ray.origin, ray.direction);
            ExpectCameraNear(ray.GetPoint(along), world, 2e-3f, "ray through the projected point");
            ExpectCameraNear(camera.ScreenToWorldPoint(screen), world, 2e-3f, "screen point back to world");
        }
    }
}

TEST_F(CameraTest, ScreenCentreRayIsTheCameraForward)
{
    for (const CameraPose& pose : kCameraPoses)
    {
        Apply(pose);
        const Ray ray = camera.ScreenPointToRay({Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0.0f});
        ExpectCameraNear(ray.direction, go.GetTransform().Forward(), 1e-5f, "centre ray direction");
        // It starts on the near plane.
        ExpectCameraNear(ray.origin,
                         go.GetTransform().Position() + go.GetTransform().Forward() * camera.NearClipPlane(), 1e-4f,
                         "centre ray origin");
        // A point further along the same ray must stay on the centre line, which catches a ray
        // that starts right but drifts.
        EXPECT_NEAR(camera.WorldToViewportPoint(ray.GetPoint(20.0f)).x, 0.5f, 1e-5f);
    }
}

TEST_F(CameraTest, ScreenSpaceStartsBottomLeftAndGrowsRightAndUp)
{
    // This pose has no offset or rotation, so world coordinates are also camera coordinates.
    Apply(kCameraPoses[0]);
    // Above and right of the view axis lands above and right of the centre.
    const Vector3 p = camera.WorldToScreenPoint({1.0f, 2.0f, 10.0f});
    EXPECT_GT(p.x, 540.0f);
    EXPECT_GT(p.y, 960.0f);
    // The viewport corners are the frustum's edges: (0, 0) is bottom-left.
    const Vector3 corner = camera.ViewportToWorldPoint({0.0f, 0.0f, 10.0f});
    // Half of the 60 degree field of view. At depth 10 the half height is 10 * 0.5774 = 5.774 and
    // the half width is 5.774 * 0.5625 = 3.248, so the corner is about (-3.248, -5.774, 10).
    const float tanHalf = std::tan(30.0f * Mathf::Deg2Rad);
    ExpectCameraNear(corner, {-10.0f * tanHalf * camera.Aspect(), -10.0f * tanHalf, 10.0f}, 1e-4f,
                     "bottom-left corner");
    ExpectCameraNear(camera.ViewportToScreenPoint({1.0f, 1.0f, 3.0f}), {1080.0f, 1920.0f, 3.0f}, 1e-3f, "top-right");
}

TEST_F(CameraTest, ViewportRectPlacesTheScreenPoints)
{
    Apply(kCameraPoses[1]);
    // The rectangle is x, y, width and height as fractions of the screen: pixels 540 to 1080
    // across and 0 to 960 up. Its centre is therefore (810, 480).
    camera.SetViewportRect({0.5f, 0.0f, 0.5f, 0.5f});
    EXPECT_NEAR(camera.Aspect(), 540.0f / 960.0f, 1e-6f);
    const Ray centre = camera.ScreenPointToRay({810.0f, 480.0f, 0.0f});
    ExpectCameraNear(centre.direction, go.GetTransform().Forward(), 1e-5f, "centre of the lower-right quarter");
}

TEST(CameraMath, FieldOfViewConversions)
{
    struct Case
    {
        float vertical, aspect, horizontal;
    };
    // The half angles are related by tan(h / 2) = tan(v / 2) * aspect. For 90 degrees at aspect 2
    // that is 2 * atan(1 * 2) = 126.87.
    const Case cases[] = {{60.0f, 1.0f, 60.0f}, {90.0f, 2.0f, 126.8699f}, {60.0f, 9.0f / 16.0f, 35.9834f}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Camera::VerticalToHorizontalFieldOfView(c.vertical, c.aspect), c.horizontal, 0.01f);
        EXPECT_NEAR(Camera::HorizontalToVerticalFieldOfView(c.horizontal, c.aspect), c.vertical, 0.01f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera)
{
    // The fixture's camera exists and is enabled, but it has no tag yet.
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject& other = GameObject::Create("Other");
    other.SetTag("MainCamera");
    Camera& second = other.AddComponent<Camera>();
    go.SetTag("MainCamera");
    // Both are tagged: the one enabled first wins.
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Deactivating the object takes its camera out just as disabling the component does, so no
    // camera is left in the list.
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras().size(), 0u);
}
