#include "Utils/Math3d.h"

#include <cmath>
#include <gtest/gtest.h>

using Engine::Vector3;

TEST(Math3d, ProjectVectorOnPlaneDropsTheNormalPart)
{
    const Vector3 flat = Math3d::ProjectVectorOnPlane(Vector3::Up(), {3, -4, 5});
    EXPECT_FLOAT_EQ(flat.x, 3.0f);
    EXPECT_FLOAT_EQ(flat.y, 0.0f);
    EXPECT_FLOAT_EQ(flat.z, 5.0f);

    // A tilted plane: what is left lies in it, and adding back the normal part restores the vector.
    const Vector3 n = Vector3{1, 2, 2} / 3.0f;
    const Vector3 v{4, 1, -7};
    const Vector3 p = Math3d::ProjectVectorOnPlane(n, v);
    EXPECT_NEAR(Vector3::Dot(p, n), 0.0f, 1e-5f);
    const Vector3 back = p + n * Vector3::Dot(v, n);
    EXPECT_NEAR((back - v).Magnitude(), 0.0f, 1e-5f);
}
