/*
 * Exercises boxes, rays and 2D rectangles with coordinates simple enough to check by hand. Boxes
 * are given as centre and full size, so each face lies half the size from the centre. Rays
 * normalise their direction on construction, which is why the hit distances are in world units
 * whatever length the direction had. Edge rules differ between the shapes: a box includes its
 * faces, while a rectangle leaves out its upper edges.
 */
#include "Engine/Math/Geometry.h"

#include <gtest/gtest.h>

using Engine::Bounds;
using Engine::Ray;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

TEST(Bounds, IntersectRayUsesSlabsAndReportsZeroFromInside)
{
    // Unit cube from (-1,-1,-1) to (1,1,1).
    const Bounds box{Vector3::Zero(), {2.0f, 2.0f, 2.0f}};
    struct Case
    {
        const char* name;
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // Distances run to the entry point. The diagonal ray goes from (-3,-3,-3) to the corner
    // (-1,-1,-1), which is 2 * sqrt(3). The grazing ray stays at x = 1 and y = 1, and still hits
    // because the faces belong to the box. In the diagonal miss x enters the box range while z
    // moves further away, so the slab intervals never overlap.
    const Case cases[] = {
        {"front face", {0.0f, 0.0f, -5.0f}, Vector3::Forward(), true, 4.0f},
        {"unnormalised direction", {0.0f, 0.0f, -5.0f}, Vector3::Forward() * 10.0f, true, 4.0f},
        {"from side", {4.0f, 0.5f, 0.5f}, Vector3::Left(), true, 3.0f},
        {"diagonal", {-3.0f, -3.0f, -3.0f}, Vector3::One(), true, 2.0f * std::sqrt(3.0f)},
        {"inside", {0.2f, 0.3f, -0.4f}, Vector3::Up(), true, 0.0f},
        {"on face going out", {0.0f, 1.0f, 0.0f}, Vector3::Up(), true, 0.0f},
        {"pointing away", {0.0f, 0.0f, -5.0f}, Vector3::Back(), false, 0.0f},
        {"passes beside", {0.0f, 1.5f, -5.0f}, Vector3::Forward(), false, 0.0f},
        {"parallel outside slab", {2.0f, 0.0f, -5.0f}, Vector3::Forward(), false, 0.0f},
        {"grazes edge", {1.0f, 1.0f, -5.0f}, Vector3::Forward(), true, 4.0f},
        {"diagonal miss", {-3.0f, 0.0f, -3.0f}, {1.0f, 0.0f, -1.0f}, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float distance = -1.0f;
        const bool hit = box.IntersectRay(Ray{c.origin, c.direction}, distance);
        EXPECT_EQ(hit, c.hit);
        // Only the return value is checked for a miss; the distance then carries no expectation.
        if (c.hit)
        {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }

    // An off-centre box, hit along a ray that is not axis aligned.
    const Bounds offset{{10.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}};
    float distance = 0.0f;
    ASSERT_TRUE(offset.IntersectRay(Ray{Vector3::Zero(), {1.0f, 0.0f, 1.0f}}, distance));
    // The ray enters at (9, 0, 9), the near corner edge of the box, so the distance is 9 *
    // sqrt(2).
    EXPECT_NEAR(distance, 9.0f * std::sqrt(2.0f), 1e-3f);
}

TEST(Bounds, ContainsIncludesFacesAndEncapsulateGrows)
{
    Bounds box{{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}};
    EXPECT_EQ(box.Min(), Vector3::Zero());
    EXPECT_EQ(box.Max(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(box.Contains({1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(box.Contains({0.0f, 2.0f, 0.0f}));
    EXPECT_FALSE(box.Contains({0.0f, 2.001f, 0.0f}));
    EXPECT_FALSE(box.Contains({-0.001f, 1.0f, 1.0f}));

    // Growing moves only the faces that the point lies beyond: here the low x face and the high z
    // face, while y stays as it was.
    box.Encapsulate(Vector3{-2.0f, 1.0f, 5.0f});
    EXPECT_EQ(box.Min(), Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.Max(), Vector3(2.0f, 2.0f, 5.0f));
    // The added box is centred at y = 10 with height 1, so its top is 10.5.
    box.Encapsulate(Bounds{{0.0f, 10.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
    EXPECT_EQ(box.Max(), Vector3(2.0f, 10.5f, 5.0f));

    Bounds mm;
    mm.SetMinMax({-1.0f, 2.0f, 3.0f}, {1.0f, 4.0f, 7.0f});
    EXPECT_EQ(mm.center, Vector3(0.0f, 3.0f, 5.0f));
    EXPECT_EQ(mm.Size(), Vector3(2.0f, 2.0f, 4.0f));
    // Expand adds to the full size, so each face moves out by half the amount, here 1.
    mm.Expand(2.0f);
    EXPECT_EQ(mm.Size(), Vector3(4.0f, 4.0f, 6.0f));
}

TEST(Bounds, IntersectsClosestPointAndDistance)
{
    const Bounds a{Vector3::Zero(), {2.0f, 2.0f, 2.0f}};
    // This box and the next both begin at x = 1, exactly on a face of the first box, so contact
    // alone counts as intersecting.
    EXPECT_TRUE(a.Intersects(Bounds{{1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}));
    EXPECT_TRUE(a.Intersects(Bounds{{2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}})); // touching faces
    EXPECT_FALSE(a.Intersects(Bounds{{2.0f, 2.0f, 2.1f}, {1.0f, 1.0f, 1.0f}}));

    EXPECT_EQ(a.ClosestPoint({5.0f, 0.5f, -3.0f}), Vector3(1.0f, 0.5f, -1.0f));
    EXPECT_EQ(a.ClosestPoint({0.5f, 0.5f, 0.5f}), Vector3(0.5f, 0.5f, 0.5f));
    // The nearest point is (1, 1, 0), leaving offsets of 3 and 4 and a squared distance of 25.
    EXPECT_FLOAT_EQ(a.SqrDistance({4.0f, 5.0f, 0.0f}), 9.0f + 16.0f);
    EXPECT_EQ(a.SqrDistance({0.2f, 0.0f, 0.0f}), 0.0f);
}

TEST(Ray, NormalisesDirection)
{
    const Ray ray{{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f}};
    EXPECT_EQ(ray.direction, Vector3::Forward());
    EXPECT_EQ(ray.GetPoint(2.0f), Vector3(1.0f, 0.0f, 2.0f));
}

TEST(Rect, ContainsIsHalfOpen)
{
    const Rect r = Rect::MinMaxRect(0.0f, 0.0f, 10.0f, 20.0f);
    EXPECT_TRUE(r.Contains({0.0f, 0.0f}));
    EXPECT_FALSE(r.Contains({10.0f, 5.0f}));
    EXPECT_FALSE(r.Contains({5.0f, 20.0f}));
    EXPECT_EQ(r.Center(), Vector2(5.0f, 10.0f));
    EXPECT_TRUE(r.Overlaps(Rect{9.0f, 19.0f, 5.0f, 5.0f}));
    // This rectangle starts at x = 10, the excluded edge, so touching is not overlapping here,
    // unlike for Bounds.
    EXPECT_FALSE(r.Overlaps(Rect{10.0f, 0.0f, 5.0f, 5.0f}));
}
