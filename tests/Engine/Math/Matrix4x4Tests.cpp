/*
 * Verifies 4x4 transforms by applying them to points and by multiplying them with their inverses.
 * One table of poses feeds the composition, inverse and view tests, so all three meet the same mix
 * of rotations, scales and large translations. Matrices act on column vectors, hence the rightmost
 * factor of a product applies first. The projection tests then fix the clip convention: +Z is in
 * front of the camera, and depth runs from -1 at the near plane to 1 at the far plane.
 */
#include "Engine/Math/Matrix4x4.h"

#include <gtest/gtest.h>

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;

namespace
{

// Compares each component with an absolute tolerance. Callers pass 1e-3 where the poses reach
// coordinates of 1000, since float error grows with the size of the values.
void ExpectPointNear(Vector3 actual, Vector3 expected, float tol = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Products of matrices with large translations carry float error proportional to them.
void ExpectIdentity(const Matrix4x4& m, float tol)
{
    const Matrix4x4 identity = Matrix4x4::Identity();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m[i], identity.m[i], tol) << "element " << i;
}

// The fields are in the order TRS takes its arguments.
struct MatrixPose
{
    Vector3 t;
    Quaternion r;
    Vector3 s;
};

// The scales are all positive. A negative one could not be told apart from a different rotation,
// and the checks on LossyScale and Rotation would then have no single right answer.
const MatrixPose kMatrixPoses[] = {
    {Vector3::Zero(), Quaternion::Identity(), Vector3::One()},
    {{1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), {2.0f, 2.0f, 2.0f}},
    {{-5.0f, 0.5f, 100.0f}, Quaternion::Euler(30.0f, -45.0f, 10.0f), {1.0f, 3.0f, 0.5f}},
    {{0.0f, -9.0f, 0.0f}, Quaternion::Euler(90.0f, 10.0f, 0.0f), {0.1f, 0.1f, 4.0f}},
    {{1000.0f, 50.0f, -250.0f}, Quaternion::Euler(179.0f, 270.0f, 33.0f), {1.0f, 1.0f, 1.0f}},
};

} // namespace

TEST(Matrix4x4, StorageIsColumnMajorForColumnVectors)
{
    const Matrix4x4 t = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
    // Element (row, column) sits at row + 4 * column, so the translation in column 3 takes indices
    // 12 to 14.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(t.GetRow(0), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(t.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    ExpectPointNear(t.MultiplyPoint({1.0f, 1.0f, 1.0f}), {2.0f, 3.0f, 4.0f});
    // A vector is a direction, so translation must not change it, unlike the point above.
    ExpectPointNear(t.MultiplyVector({1.0f, 1.0f, 1.0f}), {1.0f, 1.0f, 1.0f});
    // Transposing moves the x translation from (0, 3) to (3, 0).
    EXPECT_EQ(t.Transpose()(3, 0), 1.0f);

    // The rotation matrix turns vectors exactly like the quaternion does.
    const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::AngleAxis(90.0f, Vector3::Up()));
    ExpectPointNear(r.MultiplyVector(Vector3::Forward()), Vector3::Right());
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates)
{
    for (const MatrixPose& p : kMatrixPoses)
    {
        const Matrix4x4 trs = Matrix4x4::TRS(p.t, p.r, p.s);
        EXPECT_TRUE(trs == Matrix4x4::Translate(p.t) * Matrix4x4::Rotate(p.r) * Matrix4x4::Scale(p.s));
        // The components differ in size and sign, so swapped axes or a wrong order of scale and
        // rotation would show up.
        const Vector3 point{0.3f, -1.2f, 2.0f};
        const Vector3 expected = p.t + p.r * Vector3::Scale(p.s, point);
        ExpectPointNear(trs.MultiplyPoint(point), expected, 1e-3f);
        // The short form must agree here because the bottom row of such a matrix is (0, 0, 0, 1),
        // so no divide by w is needed.
        ExpectPointNear(trs.MultiplyPoint3x4(point), expected, 1e-3f);
        ExpectPointNear(trs.MultiplyVector(point), p.r * Vector3::Scale(p.s, point), 1e-3f);

        ExpectPointNear(trs.LossyScale(), p.s);
        // The columns carry the scale, so it has to be divided out before a rotation can be read
        // from them.
        EXPECT_TRUE(trs.Rotation() == p.r);
    }
}

TEST(Matrix4x4, InverseRoundTrips)
{
    std::vector<Matrix4x4> matrices;
    for (const MatrixPose& p : kMatrixPoses)
        matrices.push_back(Matrix4x4::TRS(p.t, p.r, p.s));
    // A perspective matrix has a different bottom row, so an inverse that handled only rotation,
    // scale and translation would fail on it.
    matrices.push_back(Matrix4x4::Perspective(60.0f, 9.0f / 16.0f, 0.3f, 1000.0f));
    matrices.push_back(Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 6.0f, 0.1f, 50.0f));

    for (const Matrix4x4& m : matrices)
    {
        const Matrix4x4 inv = m.Inverse();
        ExpectIdentity(m * inv, 1e-4f);
        ExpectIdentity(inv * m, 1e-4f);
        const Vector3 point{0.7f, 1.5f, 4.0f};
        // This also holds for the perspective matrix, because MultiplyPoint divides by w in both
        // directions and the common factor cancels.
        ExpectPointNear(inv.MultiplyPoint(m.MultiplyPoint(point)), point, 1e-3f);
    }
}

TEST(Matrix4x4, LookAtViewIsInverseOfCameraPose)
{
    for (const MatrixPose& p : kMatrixPoses)
    {
        const Matrix4x4 view = Matrix4x4::LookAtView(p.t, p.r);
        // The pose is built with unit scale because a view matrix undoes only the camera's
        // position and rotation.
        ExpectIdentity(view * Matrix4x4::TRS(p.t, p.r, Vector3::One()), 1e-4f);
        // A point straight ahead of the camera lands on +Z in view space.
        ExpectPointNear(view.MultiplyPoint(p.t + p.r * Vector3::Forward() * 7.0f), {0.0f, 0.0f, 7.0f}, 1e-3f);
        ExpectPointNear(view.MultiplyPoint(p.t + p.r * Vector3::Up() * 2.0f), {0.0f, 2.0f, 0.0f}, 1e-3f);
    }
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipRange)
{
    const float fov = 60.0f;
    const float aspect = 0.5f;
    const float zNear = 0.3f;
    const float zFar = 500.0f;
    const Matrix4x4 proj = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    ExpectPointNear(proj.MultiplyPoint({0.0f, 0.0f, zNear}), {0.0f, 0.0f, -1.0f});
    ExpectPointNear(proj.MultiplyPoint({0.0f, 0.0f, zFar}), {0.0f, 0.0f, 1.0f});

    // The edges of the frustum land on the edges of clip space.
    const float d = 10.0f;
    // The field of view is the full vertical angle, so half of it, 30 degrees, gives a half height
    // of about 5.77 at depth 10. Aspect is width over height, so the half width is about 2.89.
    const float halfHeight = std::tan(fov * 0.5f * Engine::Mathf::Deg2Rad) * d;
    const Vector3 corner = proj.MultiplyPoint({halfHeight * aspect, halfHeight, d});
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
    // Depth 10 lies between the planes, so its clip depth must be strictly inside the range.
    EXPECT_GT(corner.z, -1.0f);
    EXPECT_LT(corner.z, 1.0f);

    // Clip w is the distance in front of the camera: +Z is in view.
    EXPECT_NEAR((proj * Vector4(0.0f, 0.0f, d, 1.0f)).w, d, 1e-5f);
}

TEST(Matrix4x4, OrthoMapsBoxToClipCube)
{
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 6.0f, 0.1f, 50.0f);
    ExpectPointNear(ortho.MultiplyPoint({-4.0f, -2.0f, 0.1f}), {-1.0f, -1.0f, -1.0f});
    ExpectPointNear(ortho.MultiplyPoint({4.0f, 6.0f, 50.0f}), {1.0f, 1.0f, 1.0f});
    // The centre of the box is (0, 2, 25.05), for example (0.1 + 50) / 2 for z. It maps to the
    // origin because orthographic depth is linear.
    ExpectPointNear(ortho.MultiplyPoint({0.0f, 2.0f, 25.05f}), {0.0f, 0.0f, 0.0f});
}
