/*
 * Builds the render queue from small scenes in a headless engine and checks what would be drawn,
 * in what order and with which values. Build gathers the renderers into shared arrays, and each
 * camera view holds offsets and counts into them; shadow casters are a further range of the same
 * items. RenderBatch then turns a built queue into one world-space vertex stream. Build refills
 * the queue, so views and items have to be fetched again after each call.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Meshes.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderBatch.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/SkinnedMeshRenderer.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace Engine;

namespace
{
// Gives each test its own engine, queue and main camera. The tests leave the camera at the origin
// looking down +z unless they move it.
class RenderQueueTest : public ::testing::Test
{
  protected:
    // Must stay the first member: the camera's initialiser creates a game object, which needs a
    // running engine.
    Testing::HeadlessGame game;
    RenderQueue queue;
    Camera& camera = MakeCamera();

    static Camera& MakeCamera()
    {
        GameObject& go = GameObject::Create("Camera");
        go.SetTag("MainCamera");
        return go.AddComponent<Camera>();
    }

    // Makes an object with a mesh renderer and returns the renderer, so a test can go on to change
    // its scale, material or layer before building.
    MeshRenderer& Add(const char* name, const char* mesh, Vector3 position)
    {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        return r;
    }

    // Collects the names in one view, whatever their order. Being a set, it merges objects that
    // share a name, so compare its size with object counts only when the names differ.
    std::set<std::string> Drawn(const CameraView& view) const
    {
        std::set<std::string> names;
        // The three groups lie back to back from firstItem: opaque, then outlined, then
        // transparent.
        for (uint32_t i = 0; i < view.opaqueCount + view.outlineCount + view.transparentCount; ++i)
            names.insert(NameOf(queue.items[view.firstItem + i]));
        return names;
    }

    // Finds the renderer behind a draw item by comparing its matrix and mesh with those the
    // renderers have now. Call it after Build and before moving anything, or the match fails and
    // gives "?". Two renderers with the same mesh and the same matrix can't be told apart.
    std::string NameOf(const DrawItem& item) const
    {
        for (const Renderer* r : Renderer::All())
            if (r->DrawMatrix() == item.model && r->DrawnMesh() == item.mesh)
                return r->GetGameObject().Name();
        return "?";
    }
};
} // namespace

TEST_F(RenderQueueTest, CullsWhatTheCameraCannotSeeOrIsNotOnItsLayers)
{
    // Each rejected object breaks one rule: behind the camera, outside the side of the view, past
    // the far plane, on a masked layer or without a mesh.
    Add("Ahead", "Cube", {0, 0, 10});
    Add("Behind", "Cube", {0, 0, -10});
    Add("FarLeft", "Cube", {-100, 0, 10});
    Add("BeyondFar", "Cube", {0, 0, 2000});
    // A big mesh whose centre is out of view still reaches into it.
    Add("EdgeOfPlane", "Plane", {0, -1, -3}).GetTransform().SetLocalScale({3, 1, 3});
    MeshRenderer& hidden = Add("OtherLayer", "Cube", {1, 0, 10});
    hidden.GetGameObject().SetLayer(5);
    // Clears bit 5 alone, so every other layer stays visible.
    camera.SetCullingMask(~(1 << 5));
    Add("NoMesh", "Cube", {0, 1, 10}).SetMesh(nullptr);

    queue.Build(1080, 1920);
    ASSERT_EQ(queue.cameras.size(), 1u);
    EXPECT_EQ(Drawn(queue.cameras[0]), (std::set<std::string>{"Ahead", "EdgeOfPlane"}));
}

TEST_F(RenderQueueTest, SortsOpaqueAndOutlinedNearFirstAndTransparentFarFirst)
{
    // In a line, one behind the other: here the order is the point, not what hides what.
    RenderSettings::Current().occlusionCulling = false;
    // Spheres and cubes alternate in depth, so an order grouped by mesh would not pass.
    Add("SphereA", "Sphere", {0, 0, 5});
    Add("CubeA", "Cube", {0, 0, 6});
    Add("SphereB", "Sphere", {0, 0, 7});
    Add("CubeB", "Cube", {0, 0, 8});
    for (auto [name, z] : {std::pair{"GlassNear", 4.0f}, {"GlassFar", 9.0f}, {"GlassMid", 6.5f}})
        Add(name, "Cube", {0, 0, z}).EditMaterial().transparent = true;
    // A fill of 0 moves a renderer from the opaque group to the outlined one.
    MaterialPropertyBlock outline;
    outline.SetFloat("_Fill", 0.0f);
    Add("OutlineFar", "Cube", {1, 0, 9}).SetPropertyBlock(outline);
    // At depth 3 this is nearer than any opaque item, yet it comes after them: depth sorts within
    // a group, not across groups.
    Add("OutlineNear", "Cube", {1, 0, 3}).SetPropertyBlock(outline);

    queue.Build(1080, 1920);
    const CameraView& view = queue.cameras[0];
    ASSERT_EQ(view.opaqueCount, 4u);
    ASSERT_EQ(view.outlineCount, 2u);
    ASSERT_EQ(view.transparentCount, 3u);
    const DrawItem* items = &queue.items[view.firstItem];
    // Near first, so what is hidden fails the depth test before it is shaded.
    EXPECT_EQ(NameOf(items[0]), "SphereA");
    EXPECT_EQ(NameOf(items[1]), "CubeA");
    EXPECT_EQ(NameOf(items[2]), "SphereB");
    EXPECT_EQ(NameOf(items[3]), "CubeB");
    EXPECT_EQ(NameOf(items[4]), "OutlineNear");
    EXPECT_EQ(NameOf(items[5]), "OutlineFar");
    EXPECT_EQ(NameOf(items[6]), "GlassFar");
    EXPECT_EQ(NameOf(items[7]), "GlassMid");
    EXPECT_EQ(NameOf(items[8]), "GlassNear");
}

TEST_F(RenderQueueTest, PropertyBlockOverridesTheMaterialForOneRendererOnly)
{
    MeshRenderer& a = Add("A", "Cube", {0, 0, 5});
    MeshRenderer& b = Add("B", "Cube", {1, 0, 5});
    a.EditMaterial().color = Color::Red();
    b.EditMaterial().color = Color::Red();
    a.EditMaterial().emission = {0.1f, 0.2f, 0.3f};
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Green());
    block.SetFloat("_Fill", 0.25f);
    block.SetFloat("_OutlineWidth", 12.0f);
    b.SetPropertyBlock(block);

    queue.Build(1080, 1920);
    const CameraView& view = queue.cameras[0];
    // The block's values put B in the outlined group, so A is the one opaque item and B follows it
    // directly.
    ASSERT_EQ(view.opaqueCount, 1u);
    const DrawItem& plain = queue.items[view.firstItem];
    const DrawItem& overridden = queue.items[view.firstItem + 1];
    EXPECT_EQ(plain.color, Color::Red());
    EXPECT_EQ(plain.emission, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(overridden.color, Color::Green());
    EXPECT_FLOAT_EQ(overridden.fill, 0.25f);
    // Outline widths are authored for a 1920-pixel-tall screen.
    EXPECT_FLOAT_EQ(overridden.outlineWidth, 12.0f);
    // Half the reference height halves the width: 12 * 960 / 1920 = 6.
    queue.Build(540, 960);
    EXPECT_FLOAT_EQ(queue.items[queue.cameras[0].firstItem + 1].outlineWidth, 6.0f);
}

TEST_F(RenderQueueTest, SkinnedRendererDrawsItsSwappedMeshAtItsBone)
{
    GameObject& character = GameObject::Create("Character");
    GameObject& bone = GameObject::Create("Bone", &character.GetTransform());
    bone.GetTransform().SetPosition({2, 1, 6});
    auto& part = character.AddComponent<SkinnedMeshRenderer>();
    part.SetSharedMesh("Sphere");
    part.SetRootBone(&bone.GetTransform());
    queue.Build(1080, 1920);
    ASSERT_EQ(queue.cameras[0].opaqueCount, 1u);
    EXPECT_EQ(queue.items[0].mesh, Meshes::Find("Sphere"));
    EXPECT_EQ(queue.items[0].model.GetPosition(), Vector3(2, 1, 6));

    EXPECT_TRUE(part.SetSharedMesh("Capsule"));
    // A failed swap reports false and keeps the mesh set before, which is why Capsule is still
    // expected below.
    EXPECT_FALSE(part.SetSharedMesh("NoSuchPart"));
    Destroy(&bone);
    // Lets a frame pass so that the destruction has taken effect before the next Build.
    game.RunFrames(1);
    queue.Build(1080, 1920);
    EXPECT_EQ(queue.items[0].mesh, Meshes::Find("Capsule"));
    EXPECT_EQ(queue.items[0].model.GetPosition(), Vector3::Zero()) << "without its bone it draws at its own place";
}

TEST_F(RenderQueueTest, ParticlesBecomeCameraFacingQuadsBlendedFarFirstThenAdditive)
{
    auto emitter = [&](const char* name, Vector3 at) -> ParticleSystem& {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        return go.AddComponent<ParticleSystem>();
    };
    ParticleSystem& smoke = emitter("Smoke", {0, 0, 10});
    // Stops the system's own emission, so the particles counted below are those from Emit.
    smoke.Stop(true);
    smoke.Emit(3);
    queue.Build(1080, 1920);
    const CameraView& view = queue.cameras[0];
    // Each particle is a quad of two triangles without shared vertices, hence six.
    EXPECT_EQ(view.blendedParticleVertices, 3u * 6u);
    EXPECT_EQ(view.additiveParticleVertices, 0u);
    // Every corner lies in a plane facing the camera.
    for (uint32_t i = 0; i < view.blendedParticleVertices; i += 6)
    {
        const ParticleVertex* v = &queue.particleVertices[view.firstParticleVertex + i];
        Vector3 a{v[0].x, v[0].y, v[0].z}, b{v[1].x, v[1].y, v[1].z}, c{v[2].x, v[2].y, v[2].z};
        // The camera looks along z, so a quad facing it has a normal of z 1 or -1. The sign
        // depends on the winding and is not tested.
        EXPECT_NEAR(Mathf::Abs(Vector3::Cross(b - a, c - a).Normalized().z), 1.0f, 1e-4f);
    }
    // Building reads the particles without using them up.
    EXPECT_EQ(smoke.ParticleCount(), 3);

    // Additive systems go last whatever their distance: their order does not matter, blending's does.
    ParticleSystem& sparks = emitter("Sparks", {0, 0, 30});
    sparks.Stop(true);
    sparks.SetAdditive(true);
    sparks.Emit(2);
    ParticleSystem& farSmoke = emitter("FarSmoke", {0, 0, 20});
    farSmoke.Stop(true);
    farSmoke.SetStartColor(Color::Red());
    farSmoke.Emit(1);
    queue.Build(1080, 1920);
    const CameraView& again = queue.cameras[0];
    EXPECT_EQ(again.blendedParticleVertices, 4u * 6u);
    EXPECT_EQ(again.additiveParticleVertices, 2u * 6u);
    EXPECT_EQ(queue.particleVertices[again.firstParticleVertex].r, 255) << "the farther blended system first";
    // Red at 255 would also fit a white particle; green at 0 is what singles out the red system.
    EXPECT_EQ(queue.particleVertices[again.firstParticleVertex].g, 0);
}

// Follows each index of the batch back to the mesh vertex it came from and compares positions.
// Going through the indices leaves the batch free to lay out its vertices as it likes.
TEST_F(RenderQueueTest, BatchPutsEveryItemInWorldSpaceWithItsMaterialInOneContiguousStream)
{
    // Painted like a barrel: a body the material recolours and a metal plug that keeps its colour.
    if (!Meshes::Find("PaintedTestMesh"))
    {
        MeshBuilder b;
        b.SetColor(Color::White());
        b.Cylinder({}, 0.29f, 0.9f, 12);
        b.SetColor({0.22f, 0.23f, 0.26f}, 0.0f);
        b.Cylinder({0.12f, 0.455f, 0.0f}, 0.04f, 0.03f, 6);
        ASSERT_TRUE(Meshes::Register(b.Build("PaintedTestMesh")));
    }
    MeshRenderer& painted = Add("Painted", "PaintedTestMesh", {3, 0, 10});
    painted.EditMaterial().color = {1.0f, 0.0f, 0.0f};
    // A scale other than 1 makes a batch that applied the position alone fail the comparison.
    painted.GetTransform().SetLocalScale({2, 2, 2});
    MeshRenderer& lamp = Add("Lamp", "Cube", {-3, 0, 10});
    lamp.EditMaterial().unlit = true;
    lamp.EditMaterial().emission = {0.5f, 0.25f, 0.0f};
    queue.Build(1080, 1920);
    RenderBatch batch;
    batch.Build(queue);

    ASSERT_EQ(batch.itemRanges.size(), queue.items.size());
    const IndexRange all = batch.Range(0, static_cast<uint32_t>(queue.items.size()));
    EXPECT_EQ(all.first, 0u);
    EXPECT_EQ(all.count, batch.indices.size()) << "consecutive items are one range";
    for (size_t i = 0; i < queue.items.size(); ++i)
    {
        const DrawItem& item = queue.items[i];
        const IndexRange r = batch.itemRanges[i];
        ASSERT_EQ(r.count, item.mesh->Indices().size());
        for (uint32_t k = 0; k < r.count; ++k)
        {
            const WorldVertex& w = batch.vertices[batch.indices[r.first + k]];
            const MeshVertex& v = item.mesh->Vertices()[item.mesh->Indices()[k]];
            const Vector3 expected = item.model.MultiplyPoint3x4(v.position);
            ASSERT_NEAR(w.x, expected.x, 1e-4f);
            ASSERT_NEAR(w.y, expected.y, 1e-4f);
            ASSERT_NEAR(w.z, expected.z, 1e-4f);
        }
    }
    // The barrel's paint takes the material colour; its metal plug keeps its own.
    bool sawRed = false, sawMetal = false;
    // Both objects stand at depth 10, so either may come first; the name decides which range is
    // the barrel's.
    const IndexRange barrel = batch.itemRanges[NameOf(queue.items[0]) == "Painted" ? 0 : 1];
    for (uint32_t k = 0; k < barrel.count; ++k)
    {
        const WorldVertex& w = batch.vertices[batch.indices[barrel.first + k]];
        sawRed |= w.r == 255 && w.g == 0 && w.b == 0;
        // The builder's colour as bytes, rounded: 0.22 * 255 = 56.1, 0.23 * 255 = 58.65 and 0.26 *
        // 255 = 66.3.
        sawMetal |= w.r == 56 && w.g == 59 && w.b == 66; // the untinted metal grey
    }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawMetal);
    const IndexRange cube = batch.itemRanges[NameOf(queue.items[0]) == "Lamp" ? 0 : 1];
    const WorldVertex& lit = batch.vertices[batch.indices[cube.first]];
    EXPECT_FLOAT_EQ(lit.er, 0.5f);
    // Flags are added up in one float. The lamp keeps the shadow flag although it is unlit.
    EXPECT_FLOAT_EQ(lit.flags, WorldVertex::Unlit + WorldVertex::ReceiveShadows);
}

TEST_F(RenderQueueTest, ShadowMapCoversOnlyTheShadowedSurfacesInViewAtTheWholeBoxsDensity)
{
    // One small crate in view: a small map around it, the crate itself inside the sun's box.
    MeshRenderer& crate = Add("Crate", "Cube", {0.0f, 0.0f, 10.0f});
    // Takes no shadows, so it must not enlarge the map, but it still casts one and is counted
    // among the casters below.
    Add("Lamp", "Cube", {0.0f, 3.0f, 10.0f}).SetReceiveShadows(false);
    queue.Build(540, 960);
    ASSERT_TRUE(queue.shadows);
    EXPECT_LT(queue.shadowMapSize, queue.shadowResolution / 4);
    // The size moves in steps of 64.
    EXPECT_EQ(queue.shadowMapSize % 64, 0);
    // The map spans -1 to 1 in x and y, so these bounds put the crate's centre inside it.
    const Vector3 inMap = queue.shadowViewProjection.MultiplyPoint3x4(crate.WorldBounds().center);
    EXPECT_LT(Mathf::Abs(inMap.x), 1.0f);
    EXPECT_LT(Mathf::Abs(inMap.y), 1.0f);
    EXPECT_EQ(queue.shadowCasterCount, 2u);

    // A wide floor under it takes shadows everywhere: the whole box, as large as the map may be
    // (a step more than the box, whose corner sits on a grid).
    Add("Floor", "Cube", {0.0f, -1.0f, 10.0f}).GetTransform().SetLocalScale({300.0f, 0.1f, 300.0f});
    queue.Build(540, 960);
    ASSERT_TRUE(queue.shadows);
    EXPECT_EQ(queue.shadowMapSize, queue.shadowResolution + 64);

    // Nothing in view takes shadows: no map at all.
    for (Renderer* r : Renderer::All())
        r->SetReceiveShadows(false);
    queue.Build(540, 960);
    EXPECT_FALSE(queue.shadows);
    EXPECT_EQ(queue.shadowCasterCount, 0u);
}

// The camera looks down +z from the origin; a 2 x 2 wall stands 10 ahead.
TEST_F(RenderQueueTest, WhatALargeOpaqueSurfaceWhollyHidesIsLeftOutAndNothingThatCouldShow)
{
    Add("Wall", "Cube", {0, 0, 10}).GetTransform().SetLocalScale({2, 2, 0.2f});
    struct Case
    {
        const char* name;
        Vector3 position;
        bool hidden;
    };
    // The wall's front edge at x 1, depth 9.9 hides up to x 2.98 at depth 29.5, where the far
    // cubes' front faces are. WellInsideTheEdge ends at 2.5 and is hidden; PeekingPastTheEdge ends
    // at 3.02 and shows.
    const Case cases[] = {
        {"Behind", {0, 0, 30}, true},
        {"WellInsideTheEdge", {2.0f, 0, 30}, true},
        // Its right side shows a couple of pixels past the wall's edge.
        {"PeekingPastTheEdge", {2.52f, 0, 30}, false},
        {"Beside", {4, 0, 30}, false},
        {"InFront", {0, 0, 5}, false},
    };
    // The cube in front is shrunk to 0.2, so it covers just a small part of the wall and the wall
    // must still be drawn.
    for (const Case& c : cases)
        Add(c.name, "Cube", c.position)
            .GetTransform()
            .SetLocalScale(Vector3::One() * (c.position.z < 10 ? 0.2f : 1.0f));
    queue.Build(1080, 1920);
    const std::set<std::string> drawn = Drawn(queue.cameras[0]);
    for (const Case& c : cases)
        EXPECT_EQ(drawn.count(c.name) == 0, c.hidden) << c.name;
    EXPECT_TRUE(drawn.count("Wall"));
    // Behind and WellInsideTheEdge.
    EXPECT_EQ(queue.occludedCount, 2u);

    RenderSettings::Current().occlusionCulling = false;
    queue.Build(1080, 1920);
    // With culling off, all five cases and the wall are drawn.
    EXPECT_EQ(Drawn(queue.cameras[0]).size(), std::size(cases) + 1);
    EXPECT_EQ(queue.occludedCount, 0u);
}

TEST_F(RenderQueueTest, OnlyFacesTheGpuDrawsHideWhatIsBehindThem)
{
    // A single-sided plane seen from behind is culled by the GPU, so it hides nothing; seen from
    // its front, or drawn double-sided, it does.
    struct Case
    {
        float pitch;
        bool doubleSided;
    };
    // Both sides with both settings; the crate may show in just one of the four, a single-sided
    // plane facing away.
    for (const Case c : {Case{90, false}, Case{-90, false}, Case{90, true}, Case{-90, true}})
    {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << (c.doubleSided ? " double-sided" : ""));
        MeshRenderer& plane = Add("Plane", "Plane", {0, 0, 10});
        plane.GetTransform().SetEulerAngles({c.pitch, 0, 0});
        plane.EditMaterial().doubleSided = c.doubleSided;
        MeshRenderer& crate = Add("Crate", "Cube", {0, 0, 40});
        const Vector3 normal = plane.GetTransform().Rotation() * Vector3::Up();
        // Derived from the rotation instead of fixed per pitch. At -90 the plane's up turns to -z,
        // towards the camera, and the dot product is 10; at 90 it is -10.
        const bool facesCamera = Vector3::Dot(normal, camera.GetTransform().Position() - Vector3{0, 0, 10}) > 0.0f;
        queue.Build(1080, 1920);
        EXPECT_EQ(Drawn(queue.cameras[0]).count("Crate") == 0, facesCamera || c.doubleSided);
        // Takes this pair out of the next case: the old plane could hide the new crate, and the
        // old crate shares its name.
        plane.GetGameObject().SetActive(false);
        crate.GetGameObject().SetActive(false);
    }
}

TEST_F(RenderQueueTest, ACasterUnderASlabIsLeftOutOfTheShadowMapButStillDrawn)
{
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({90, 0, 0}); // straight down
    sun.AddComponent<Light>();
    camera.GetTransform().SetPosition({0, 3, -4});
    camera.GetTransform().SetEulerAngles({20, 0, 0});
    Add("Slab", "Cube", {0, 4, 10}).GetTransform().SetLocalScale({6, 0.2f, 6});
    Add("Floor", "Cube", {0, -0.6f, 10}).GetTransform().SetLocalScale({20, 0.2f, 20});
    // Under a vertical sun the slab shades x -3 to 3 and z 7 to 13. This cube lies wholly inside,
    // so its own shadow adds nothing; the next one starts at x 4.5 and is lit.
    Add("Under", "Cube", {0, 0, 10});
    Add("OutInTheSun", "Cube", {5, 0, 10});
    queue.Build(540, 960);
    ASSERT_TRUE(queue.shadows);
    std::set<std::string> casters;
    // Casters are a range of the same item array, apart from the camera's items, so one object can
    // be in either or both.
    for (uint32_t i = 0; i < queue.shadowCasterCount; ++i)
        casters.insert(NameOf(queue.items[queue.firstShadowCaster + i]));
    EXPECT_EQ(casters, (std::set<std::string>{"Slab", "Floor", "OutInTheSun"}));
    EXPECT_TRUE(Drawn(queue.cameras[0]).count("Under")) << "the camera still sees it";
}

TEST_F(RenderQueueTest, TheSkyIsDrawnOnlyInTheCellsLargeSurfacesLeaveOpen)
{
    // The sky's cells as (column, row) from the bottom-left.
    auto open = [&] {
        const CameraView& v = queue.cameras[0];
        std::set<std::pair<int, int>> cells;
        for (uint32_t i = v.firstSkyRun; i < v.firstSkyRun + v.skyRunCount; ++i)
            for (uint32_t c = queue.skyRuns[i].firstCell; c < queue.skyRuns[i].firstCell + queue.skyRuns[i].cellCount;
                 ++c)
                cells.insert({static_cast<int>(c) % v.skyColumns, static_cast<int>(c) / v.skyColumns});
        return cells;
    };
    queue.Build(540, 960);
    const CameraView& view = queue.cameras[0];
    // Enough cells for the probes two before the middle, used below, to stay at index 0 or above.
    ASSERT_GT(view.skyColumns, 4);
    ASSERT_GT(view.skyRows, 8);
    EXPECT_EQ(open().size(), static_cast<size_t>(view.skyColumns * view.skyRows)) << "nothing in the way";
    EXPECT_EQ(view.skyRunCount, 1u) << "one run of every cell";

    // A wall over the lower left quarter of the view: the sky everywhere else, and in the cells
    // along the wall's edges, which it covers only in part.
    MeshRenderer& wall = Add("Wall", "Cube", {-10, -10, 10});
    // Spans -20 to 0 in x and y, so its upper right corner is at the centre of the view.
    wall.GetTransform().SetLocalScale({20, 20, 0.2f});
    queue.Build(540, 960);
    const int columns = queue.cameras[0].skyColumns, rows = queue.cameras[0].skyRows;
    const std::set<std::pair<int, int>> cells = open();
    EXPECT_FALSE(cells.count({0, 0})) << "the bottom-left corner is behind the wall";
    // Two cells in from the middle, clear of the edge cells that the wall covers only partly.
    EXPECT_FALSE(cells.count({columns / 2 - 2, rows / 2 - 2}));
    EXPECT_TRUE(cells.count({columns / 2 + 1, rows / 2 - 2})) << "right of the wall";
    EXPECT_TRUE(cells.count({columns / 2 - 2, rows / 2 + 1})) << "above the wall";
    EXPECT_TRUE(cells.count({columns - 1, rows - 1}));
    // Three quarters stay open, with a tenth of the grid allowed for those edge cells.
    EXPECT_NEAR(static_cast<double>(cells.size()), columns * rows * 0.75, columns * rows * 0.1);

    // Over the whole view: no sky at all. With culling off: all of it.
    wall.GetTransform().SetPosition({0, 0, 10});
    queue.Build(540, 960);
    EXPECT_TRUE(open().empty());
    RenderSettings::Current().occlusionCulling = false;
    queue.Build(540, 960);
    EXPECT_EQ(open().size(), static_cast<size_t>(columns * rows));
}

TEST_F(RenderQueueTest, CastersThatStandStillAreKeptInTheShadowMapUntilOneMovesOrGoes)
{
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({70, 20, 0});
    sun.AddComponent<Light>();
    camera.GetTransform().SetPosition({0, 4, -6});
    camera.GetTransform().SetEulerAngles({20, 0, 0});
    // Wider than the sun's box: what moves on it does not move the map.
    Add("Floor", "Cube", {0, -0.6f, 10}).GetTransform().SetLocalScale({200, 0.2f, 200});
    MeshRenderer& crate = Add("Crate", "Cube", {-2, 0, 10});
    MeshRenderer& post = Add("Post", "Cylinder", {2, 0, 12});
    MeshRenderer& ball = Add("Ball", "Sphere", {0, 1, 8});
    int frame = 0;
    // Moves the ball before each Build, so it never counts as standing still. The frame counter
    // runs on between calls, which keeps the ball from jumping back to its start.
    auto build = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame)
        {
            ball.GetTransform().SetPosition({Mathf::Sin(static_cast<float>(frame) * 0.1f), 1, 8});
            queue.Build(540, 960);
        }
    };
    // Kept casters come first in the caster range, so the kept count alone marks where those drawn
    // every frame begin.
    auto kept = [&] {
        std::set<std::string> names;
        for (uint32_t i = 0; i < queue.shadowKeptCount; ++i)
            names.insert(NameOf(queue.items[queue.firstShadowCaster + i]));
        return names;
    };
    auto casters = [&] {
        std::set<std::string> names;
        for (uint32_t i = 0; i < queue.shadowCasterCount; ++i)
            names.insert(NameOf(queue.items[queue.firstShadowCaster + i]));
        return names;
    };

    build(10);
    ASSERT_TRUE(queue.shadows);
    // Key 0 means no map is kept; another value stands for one particular kept map and changes
    // when that map has to be drawn again.
    EXPECT_EQ(queue.shadowKeptKey, 0u) << "nothing has stood still long enough yet";
    // Pins the wait loosely: more than 10 builds and no more than 40.
    build(30);
    ASSERT_NE(queue.shadowKeptKey, 0u);
    EXPECT_EQ(kept(), (std::set<std::string>{"Floor", "Crate", "Post"}));
    EXPECT_EQ(casters(), (std::set<std::string>{"Floor", "Crate", "Post", "Ball"})) << "the ball is drawn over it";
    const uint64_t key = queue.shadowKeptKey;
    // The ball moves throughout, but as it is not in the kept map the key must not change.
    build(5);
    EXPECT_EQ(queue.shadowKeptKey, key) << "the kept map holds";

    // A kept caster moves: the map is drawn again without it, and it is drawn every frame instead.
    crate.GetTransform().SetPosition({-3, 0, 10});
    build(1);
    EXPECT_NE(queue.shadowKeptKey, 0u);
    EXPECT_NE(queue.shadowKeptKey, key);
    EXPECT_EQ(kept(), (std::set<std::string>{"Floor", "Post"}));
    EXPECT_TRUE(casters().count("Crate"));

    // One goes away.
    const uint64_t before = queue.shadowKeptKey;
    post.GetGameObject().SetActive(false);
    build(1);
    EXPECT_NE(queue.shadowKeptKey, before);
    // The crate is missing too: it moved one build ago and has not stood still long enough to be
    // taken back.
    EXPECT_EQ(kept(), (std::set<std::string>{"Floor"}));

    // The camera moves on, and the sun's projection with it: a new kept map at once...
    const uint64_t beforeMove = queue.shadowKeptKey;
    camera.GetTransform().SetPosition({10, 4, -6});
    // A single move of the projection replaces the map without a new wait, because the floor
    // itself has not moved.
    build(1);
    EXPECT_NE(queue.shadowKeptKey, 0u);
    EXPECT_NE(queue.shadowKeptKey, beforeMove);
    EXPECT_TRUE(kept().count("Floor"));
    // ...but while it moves on every frame, none: each would be drawn for one frame only.
    for (int i = 0; i < 3; ++i)
    {
        camera.GetTransform().SetPosition({20.0f + 10.0f * static_cast<float>(i), 4, -6});
        build(1);
    }
    EXPECT_EQ(queue.shadowKeptKey, 0u);
    // One build with the camera at rest is enough to keep a map again.
    build(1);
    EXPECT_NE(queue.shadowKeptKey, 0u) << "held again";

    // Back to the first view, so the caster list below is taken from where the test began.
    camera.GetTransform().SetPosition({0, 4, -6});

    // Without the cache nothing is kept, and the full caster list is drawn every frame. Post is
    // absent because it was deactivated above.
    RenderSettings::Current().shadowCache = false;
    build(1);
    EXPECT_EQ(queue.shadowKeptKey, 0u);
    EXPECT_EQ(queue.shadowKeptCount, 0u);
    EXPECT_EQ(casters(), (std::set<std::string>{"Floor", "Crate", "Ball"}));
}
