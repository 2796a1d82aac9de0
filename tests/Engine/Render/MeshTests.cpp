/*
 * Checks the registry of named meshes and the builder that makes them. Find builds a mesh on
 * demand and then returns the same pointer, while Register takes a finished mesh or a maker and
 * refuses a name already in use. The shared checks run over whatever Names lists, so they apply to
 * the primitives and to other meshes registered by then.
 */
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/Meshes.h"
#include "MeshChecks.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Engine;
using MeshChecks::SignedVolume6;

TEST(Meshes, EveryNamedMeshIsWellFormedAndWoundOutward)
{
    const std::vector<std::string> names = Meshes::Names();
    for (const char* required : {"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Cone", "Quad"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;

    for (const std::string& name : names)
        MeshChecks::ExpectWellFormed(name);
    EXPECT_EQ(Meshes::Find("Teapot"), nullptr);
}

TEST(Meshes, PrimitivesHaveTheirDocumentedSizes)
{
    struct Case
    {
        const char* name;
        Vector3 size;
    };
    // The tolerance follows the size: an extent of 1 may be off by 0.0601, a flat axis of 0 by
    // just 0.0001.
    const Case cases[] = {{"Cube", {1, 1, 1}}, {"Sphere", {1, 1, 1}},  {"Capsule", {1, 2, 1}}, {"Cylinder", {1, 2, 1}},
                          {"Cone", {1, 1, 1}}, {"Plane", {10, 0, 10}}, {"Quad", {1, 1, 0}}};
    for (const Case& c : cases)
        MeshChecks::ExpectSize(c.name, c.size);
}

TEST(Meshes, ARegisteredMakerRunsOnFirstUseOnlyAndCannotTakeAName)
{
    int built = 0;
    auto maker = [&built] {
        ++built;
        MeshBuilder b;
        b.Box({}, {1, 2, 3});
        return b.Build("MakerTestMesh");
    };
    ASSERT_TRUE(Meshes::Register("MakerTestMesh", maker));
    const std::vector<std::string> names = Meshes::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "MakerTestMesh"), names.end()) << "listed before it is built";
    EXPECT_EQ(built, 0);
    const Mesh* mesh = Meshes::Find("MakerTestMesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_NEAR(mesh->GetBounds().Size().z, 3.0f, 1e-5f);
    EXPECT_EQ(Meshes::Find("MakerTestMesh"), mesh);
    EXPECT_EQ(built, 1);

    // Taken before the refused calls, so a Cube replaced by one of them would show as a different
    // pointer.
    const Mesh* cube = Meshes::Find("Cube");
    for (const char* taken : {"MakerTestMesh", "Cube"})
        EXPECT_FALSE(Meshes::Register(taken, maker)) << taken;
    EXPECT_FALSE(Meshes::Register("NoMaker", nullptr));
    EXPECT_EQ(Meshes::Find("NoMaker"), nullptr);
    EXPECT_EQ(Meshes::Find("Cube"), cube);
    EXPECT_EQ(Meshes::Find("MakerTestMesh"), mesh);
    EXPECT_EQ(built, 1) << "a refused maker is never run";
}

TEST(MeshBuilder, TransformAndTintReachTheVertices)
{
    MeshBuilder b;
    b.SetColor({1.0f, 0.0f, 0.0f}, 0.0f);
    // Scale 2 makes the unit box 2 wide, the quarter turn leaves its outline unchanged and the
    // shift puts its centre at x 10.
    b.SetTransform(Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 0, 90), {2, 2, 2}));
    b.Box({}, {1, 1, 1});
    auto mesh = b.Build("BuilderTestMesh");
    EXPECT_NEAR(mesh->GetBounds().center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(mesh->GetBounds().Size().y, 2.0f, 1e-5f);
    EXPECT_EQ(mesh->Vertices()[0].r, 255);
    EXPECT_EQ(mesh->Vertices()[0].a, 0) << "tint 0: the material does not recolour it";
    // A cube of side 2 encloses 8, so this is about 48; a negative sum would mean the transform
    // had flipped the winding.
    EXPECT_GT(SignedVolume6(*mesh), 0.0f);
    EXPECT_EQ(b.VertexCount(), 0) << "the builder is empty after Build";

    // Registered meshes are found by name; a taken name is refused.
    EXPECT_TRUE(Meshes::Register(mesh));
    EXPECT_EQ(Meshes::Find("BuilderTestMesh"), mesh.get());
    MeshBuilder other;
    other.Box({}, {1, 1, 1});
    EXPECT_FALSE(Meshes::Register(other.Build("Cube")));
}
