#include "Engine/Render/Mesh.h"
#include "Engine/Render/OcclusionBuffer.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace
{
// With an identity view-projection, positions are where they land on screen: x and y from -1
// to 1 across the picture, z the depth (nearer is smaller).
Mesh Wall(float minX, float maxX, float z, bool facingTheCamera = true)
{
    std::vector<MeshVertex> v(4);
    v[0].position = {minX, -1.5f, z};
    v[1].position = {minX, 1.5f, z};
    v[2].position = {maxX, 1.5f, z};
    v[3].position = {maxX, -1.5f, z};
    // Clockwise on screen is a front face.
    std::vector<uint32_t> indices =
        facingTheCamera ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
    return Mesh("Wall", std::move(v), std::move(indices));
}

Bounds Box(float minX, float maxX, float minZ, float maxZ)
{
    Bounds b;
    b.SetMinMax({minX, -0.5f, minZ}, {maxX, 0.5f, maxZ});
    return b;
}
} // namespace

// 64 x 64 pixels in 4-pixel cells: 16 cells across, each 0.125 wide on screen. The wall's right
// edge at 0.2 lies at 9.6 cells, just right of cell 9's centre; its left edge at -0.98 lies in
// the first cell, right of nothing but a sliver of picture.
TEST(OcclusionBuffer, HidesOnlyWhatIsCoveredAllOverAndNearerAtEveryCellItsBoxTouches)
{
    const Mesh wall = Wall(-0.98f, 0.2f, 0.0f);
    OcclusionBuffer buffer;
    buffer.Begin(Matrix4x4::Identity(), 64, 64);
    buffer.AddOccluder(wall, Matrix4x4::Identity(), false);
    buffer.Finish();
    ASSERT_FALSE(buffer.Empty());
    struct Case
    {
        const char* name;
        Bounds box;
        bool hidden;
    };
    const Case cases[] = {
        {"well inside, behind", Box(-0.5f, 0.0f, 0.5f, 0.6f), true},
        // Cell 9's centre is covered, the fifth of it right of 9.6 is not.
        {"past the edge within the edge's own cell", Box(-0.5f, 0.225f, 0.5f, 0.6f), false},
        {"in the sliver the wall leaves at the picture's left side", Box(-1.2f, -0.5f, 0.5f, 0.6f), false},
        {"beside", Box(0.4f, 0.6f, 0.5f, 0.6f), false},
        {"in front", Box(-0.5f, 0.0f, -0.5f, -0.4f), false},
        {"through the wall", Box(-0.5f, 0.0f, -0.1f, 0.1f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buffer.IsHidden(c.box, Matrix4x4::Identity()), c.hidden) << c.name;
}

TEST(OcclusionBuffer, AFaceTurnedAwayHidesNothingUnlessItIsDrawnFromBothSides)
{
    const Mesh away = Wall(-1.5f, 1.5f, 0.0f, false);
    const Bounds behind = Box(-0.5f, 0.5f, 0.5f, 0.6f);
    for (const bool doubleSided : {false, true})
    {
        OcclusionBuffer buffer;
        buffer.Begin(Matrix4x4::Identity(), 64, 64);
        buffer.AddOccluder(away, Matrix4x4::Identity(), doubleSided);
        buffer.Finish();
        EXPECT_EQ(buffer.IsHidden(behind, Matrix4x4::Identity()), doubleSided) << doubleSided;
    }
}

TEST(OcclusionBuffer, ABoxReachingBehindTheCameraIsNeverHidden)
{
    // Everything lands at w = -1: behind the camera plane.
    Matrix4x4 behindTheCamera = Matrix4x4::Identity();
    behindTheCamera.m[15] = -1.0f;
    const Mesh wall = Wall(-1.5f, 1.5f, 0.0f);
    OcclusionBuffer buffer;
    buffer.Begin(Matrix4x4::Identity(), 64, 64);
    buffer.AddOccluder(wall, Matrix4x4::Identity(), false);
    buffer.AddOccluder(wall, behindTheCamera, false); // left out, not drawn mirrored
    buffer.Finish();
    EXPECT_TRUE(buffer.IsHidden(Box(-0.5f, 0.5f, 0.5f, 0.6f), Matrix4x4::Identity()));
    EXPECT_FALSE(buffer.IsHidden(Box(-0.5f, 0.5f, 0.5f, 0.6f), behindTheCamera));
}

TEST(OcclusionBuffer, CornersThatAreNotNumbersOrLieFarOffHideNothingAndAreNeverHidden)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Matrix4x4 broken = Matrix4x4::Identity();
    broken.m[12] = nan;
    Matrix4x4 far = Matrix4x4::Identity();
    far.m[12] = 1e30f; // off to the side, beyond any cell index
    const Mesh wall = Wall(-1.5f, 1.5f, 0.0f);
    OcclusionBuffer buffer;
    buffer.Begin(Matrix4x4::Identity(), 64, 64);
    buffer.AddOccluder(wall, broken, false);
    buffer.AddOccluder(wall, far, false);
    buffer.Finish();
    EXPECT_TRUE(buffer.Empty());

    buffer.Begin(Matrix4x4::Identity(), 64, 64);
    buffer.AddOccluder(wall, Matrix4x4::Identity(), false);
    buffer.Finish();
    EXPECT_FALSE(buffer.IsHidden(Box(-0.5f, 0.5f, 0.5f, 0.6f), broken));
    EXPECT_FALSE(buffer.IsHidden(Box(-0.5f, 0.5f, 0.5f, 0.6f), far));
}
