#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/Meshes.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{
/// Six times the enclosed volume, positive when every triangle faces outward.
float SignedVolume6(const Mesh& mesh)
{
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
    {
        Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        sum += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    return sum;
}
} // namespace

TEST(Meshes, EveryNamedMeshIsWellFormedAndWoundOutward)
{
    const std::vector<std::string> names = Meshes::Names();
    for (const char* required : {"Cube",        "Sphere",        "Capsule",       "Cylinder",        "Plane",
                                 "Cone",        "Quad",          "Helicopter",    "HelicopterRotor", "Pistol",
                                 "Rifle",       "Shotgun",       "Barrel",        "HumanHead",       "HumanChest",
                                 "HumanPelvis", "HumanUpperArm", "HumanLowerArm", "HumanUpperLeg",   "HumanLowerLeg"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;

    for (const std::string& name : names)
    {
        const Mesh* mesh = Meshes::Find(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_EQ(mesh->Name(), name);
        ASSERT_GT(mesh->TriangleCount(), 0) << name;
        for (uint32_t i : mesh->Indices())
            ASSERT_LT(i, mesh->Vertices().size()) << name;
        for (const MeshVertex& v : mesh->Vertices())
            ASSERT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f) << name;
        // Flat meshes enclose nothing; every solid one must face out to be culled correctly.
        if (name != "Plane" && name != "Quad")
        {
            EXPECT_GT(SignedVolume6(*mesh), 0.0f) << name;
        }
        EXPECT_EQ(Meshes::Find(name), mesh) << "built once, then shared";
    }
    EXPECT_EQ(Meshes::Find("Teapot"), nullptr);
}

TEST(Meshes, PrimitivesHaveTheirDocumentedSizes)
{
    struct Case
    {
        const char* name;
        Vector3 size;
    };
    const Case cases[] = {
        {"Cube", {1, 1, 1}}, {"Sphere", {1, 1, 1}},  {"Capsule", {1, 2, 1}}, {"Cylinder", {1, 2, 1}},
        {"Cone", {1, 1, 1}}, {"Plane", {10, 0, 10}}, {"Quad", {1, 1, 0}},    {"Barrel", {0.61f, 0.9f, 0.61f}}};
    for (const Case& c : cases)
    {
        const Bounds& b = Meshes::Find(c.name)->GetBounds();
        // Round solids are polygons inside their circle, so allow a few percent.
        EXPECT_NEAR(b.Size().x, c.size.x, c.size.x * 0.06f + 1e-4f) << c.name;
        EXPECT_NEAR(b.Size().y, c.size.y, c.size.y * 0.06f + 1e-4f) << c.name;
        EXPECT_NEAR(b.Size().z, c.size.z, c.size.z * 0.06f + 1e-4f) << c.name;
        EXPECT_NEAR(b.center.y, 0.0f, 0.02f) << c.name;
    }
    // The assembled figure stands on the origin.
    const Bounds& human = Meshes::Find("Humanoid")->GetBounds();
    EXPECT_NEAR(human.Min().y, 0.0f, 0.03f);
    EXPECT_NEAR(human.Max().y, 1.75f, 0.05f);
}

TEST(MeshBuilder, TransformAndTintReachTheVertices)
{
    MeshBuilder b;
    b.SetColor({1.0f, 0.0f, 0.0f}, 0.0f);
    b.SetTransform(Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 0, 90), {2, 2, 2}));
    b.Box({}, {1, 1, 1});
    auto mesh = b.Build("BuilderTestMesh");
    EXPECT_NEAR(mesh->GetBounds().center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(mesh->GetBounds().Size().y, 2.0f, 1e-5f);
    EXPECT_EQ(mesh->Vertices()[0].r, 255);
    EXPECT_EQ(mesh->Vertices()[0].a, 0) << "tint 0: the material does not recolour it";
    EXPECT_GT(SignedVolume6(*mesh), 0.0f);
    EXPECT_EQ(b.VertexCount(), 0) << "the builder is empty after Build";

    // Registered meshes are found by name; a taken name is refused.
    EXPECT_TRUE(Meshes::Register(mesh));
    EXPECT_EQ(Meshes::Find("BuilderTestMesh"), mesh.get());
    MeshBuilder other;
    other.Box({}, {1, 1, 1});
    EXPECT_FALSE(Meshes::Register(other.Build("Cube")));
}
