#pragma once

// Checks every named mesh must pass, the engine's primitives and the game's parts alike.

#include "Engine/Render/Mesh.h"
#include "Engine/Render/Meshes.h"

#include <gtest/gtest.h>
#include <string>

namespace MeshChecks
{

/// Six times the enclosed volume, positive when every triangle faces outward.
inline float SignedVolume6(const Engine::Mesh& mesh)
{
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
    {
        Engine::Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        sum += Engine::Vector3::Dot(a, Engine::Vector3::Cross(b, c));
    }
    return sum;
}

/// The mesh `name` exists, carries its name, has valid indices and unit normals, faces outward
/// (flat ones enclose nothing) and is built once, then shared.
inline void ExpectWellFormed(const std::string& name)
{
    using Engine::Meshes;
    const Engine::Mesh* mesh = Meshes::Find(name);
    ASSERT_NE(mesh, nullptr) << name;
    EXPECT_EQ(mesh->Name(), name);
    ASSERT_GT(mesh->TriangleCount(), 0) << name;
    for (uint32_t i : mesh->Indices())
        ASSERT_LT(i, mesh->Vertices().size()) << name;
    for (const Engine::MeshVertex& v : mesh->Vertices())
        ASSERT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f) << name;
    // Flat meshes enclose nothing; every solid one must face out to be culled correctly.
    if (name != "Plane" && name != "Quad")
    {
        EXPECT_GT(SignedVolume6(*mesh), 0.0f) << name;
    }
    EXPECT_EQ(Meshes::Find(name), mesh) << "built once, then shared";
}

/// Bounds of `name` match `size` within a few percent (round solids are polygons inside their
/// circle) and are centred on y 0.
inline void ExpectSize(const char* name, Engine::Vector3 size)
{
    const Engine::Mesh* mesh = Engine::Meshes::Find(name);
    ASSERT_NE(mesh, nullptr) << name;
    const Engine::Bounds& b = mesh->GetBounds();
    EXPECT_NEAR(b.Size().x, size.x, size.x * 0.06f + 1e-4f) << name;
    EXPECT_NEAR(b.Size().y, size.y, size.y * 0.06f + 1e-4f) << name;
    EXPECT_NEAR(b.Size().z, size.z, size.z * 0.06f + 1e-4f) << name;
    EXPECT_NEAR(b.center.y, 0.0f, 0.02f) << name;
}

} // namespace MeshChecks
