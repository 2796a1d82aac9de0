/*
 * Checks that glass, walls, props, cover and the mannequin stay inert until their chunk is on,
 * react to shots and blasts, and are cleared away when the chunk is left. A typical test spawns a
 * shipped prefab, runs Init and Enable on it, hits it with ShootAlong or Blast, and lets frames
 * pass before looking at pieces and bodies. Both helpers find their targets through physics
 * queries, so the prefabs' colliders, layers and tags are tested along with the components. The
 * setting for half the pieces is global, so tests set it before spawning and the fixture puts it
 * back.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Destructibles/ActivatedGlass.h"
#include "Game/Destructibles/ActivatedRagdoll.h"
#include "Game/Destructibles/ActivatedRigidbody.h"
#include "Game/Destructibles/GlassDestroyer.h"
#include "Game/Destructibles/GlassPiece.h"
#include "Game/Destructibles/HitAbsorber.h"
#include "Game/Destructibles/WallDecor.h"
#include "Game/Destructibles/WallDestroyer.h"
#include "Game/IActivatedElement.h"
#include "Game/IExplosionTarget.h"
#include "Game/IHitTarget.h"
#include "Game/PatternController.h"
#include "GlobalSettings.h"
#include "Support/HeadlessGame.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace Game;

namespace
{

class DestructiblesTest : public ::testing::Test
{
  protected:
    DestructiblesTest()
    {
        // An empty scene under a known name lets a test load it again to throw away everything
        // spawned so far.
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
    }
    ~DestructiblesTest() override { GlobalSettings::PerformanceHalfPieces = false; }

    static GameObject& Spawn(const std::string& name, Vector3 position, Transform* parent = nullptr)
    {
        GameObject& go = Instantiate(Resources::Load<Prefab>("Prefabs/Destructibles/" + name), parent);
        go.GetTransform().SetPosition(position);
        return go;
    }

    /// A floor slab whose top is at y = 0.
    static GameObject& Floor(Transform* parent = nullptr)
    {
        GameObject& go = GameObject::Create("Floor", parent);
        // Layer 18 is in the mask of ShootAlong, so the floor can stop a shot as well. It has no
        // hit target, and such a shot returns false.
        go.SetLayer(18);
        go.SetTag("Floor");
        go.GetTransform().SetPosition({0, -0.5f, 0});
        go.AddComponent<BoxCollider>().SetSize({30, 1, 30});
        return go;
    }

    // Two passes: every element has been through Init before the first one is enabled, so the
    // order of the children does not matter.
    static void InitAndEnable(GameObject& root)
    {
        for (IActivatedElement* e : root.GetComponentsInChildren<IActivatedElement>(true))
            e->Init();
        for (IActivatedElement* e : root.GetComponentsInChildren<IActivatedElement>(true))
            e->Enable();
    }

    /// A blast as the explosion manager hands it out: tagged targets handle it, loose bodies are pushed.
    static void Blast(Vector3 position, float radius, float force = 900.0f)
    {
        // Room for 256 colliders. The query returns how many it filled in, and the entries after
        // that stay null and must not be read.
        std::array<Collider*, 256> found{};
        const int n = Physics::OverlapSphereNonAlloc(position, radius, found);
        // Goes by collider and not by object, so a figure with a collider on each bone gets
        // several calls from one blast. The mannequin test depends on this.
        for (int i = 0; i < n; ++i)
        {
            GameObject& go = found[static_cast<size_t>(i)]->GetGameObject();
            // The tag decides the branch: a tagged object is left to its own handler and never
            // gets the plain push as well. Kinematic bodies are left out of the push.
            if (go.CompareTag("ITargetExplosion"))
            {
                if (auto* target = go.GetComponent<IExplosionTarget>())
                    target->Explode(position, radius, 1000000.0f, force);
            }
            else if (Rigidbody* body = found[static_cast<size_t>(i)]->AttachedRigidbody(); body && !body->IsKinematic())
                body->AddExplosionForce(force, position, 1000000.0f, 0.9f);
        }
    }

    /// A player bullet's hit: the first thing on the custom-interaction layers along the ray.
    static bool ShootAlong(Vector3 from, Vector3 to, float impulse = 20.0f)
    {
        // The second point only gives the aim: the ray goes on past it, up to 100 units from the
        // start.
        const Vector3 direction = (to - from).Normalized();
        RaycastHit hit;
        if (!Physics::Raycast(from, direction, hit, 100.0f, (1 << 18) | (1 << 20) | (1 << 21),
                              QueryTriggerInteraction::Ignore))
            return false;
        // Only the nearest hit counts. If it cannot be shot, the result is false, and a target
        // behind it is not tried.
        if (auto* target = hit.transform->GetComponent<IHitTarget>())
        {
            target->Shoot(impulse, hit.point, direction);
            return true;
        }
        return false;
    }

    Testing::HeadlessGame game;
};

TEST_F(DestructiblesTest, ShotPaneBreaksIntoItsPiecesAndHalfAsManyOnSlowDevices)
{
    struct Case
    {
        const char* prefab;
        bool halfPieces;
        int pieces;
        float width;
    };
    const Case cases[] = {
        {"GlassPane", false, 24, 2.0f},
        {"GlassPane", true, 12, 2.0f},
        {"GlassPaneWide", false, 32, 3.0f},
        {"GlassPaneWide", true, 16, 3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.prefab) + (c.halfPieces ? " half" : " full"));
        // A fresh scene for each case, so that the pane of the case before is not in the line of
        // fire.
        SceneManager::LoadSceneNow("Empty");
        // Set before the pane is spawned and initialised, so that the piece count is right
        // whichever of those steps reads it.
        GlobalSettings::PerformanceHalfPieces = c.halfPieces;
        GameObject& pane = Spawn(c.prefab, {1, 0, 3});
        InitAndEnable(pane);
        auto* destroyer = pane.GetComponent<GlassDestroyer>();
        ASSERT_NE(destroyer, nullptr);
        EXPECT_EQ(destroyer->FlyingPieceCount(), 0);

        ASSERT_TRUE(ShootAlong({1.3f, 1.1f, -5}, {1.3f, 1.1f, 3}));
        EXPECT_TRUE(destroyer->IsBroken());
        EXPECT_EQ(destroyer->PieceCount(), c.pieces);
        EXPECT_EQ(destroyer->FlyingPieceCount(), c.pieces);
        EXPECT_FALSE(pane.GetComponent<BoxCollider>()->Enabled()) << "bullets no longer meet the pane";
        EXPECT_FALSE(pane.GetTransform().Find("Visual")->GetGameObject().ActiveSelf());

        // At the moment of breaking the shards tile the pane exactly: no gaps, no overlaps.
        float area = 0.0f;
        for (const Ref<GlassPiece>& piece : destroyer->Pieces())
        {
            const Transform& t = piece->GetTransform();
            // Each shard counts as a triangle, half its width times its height, and abs allows for
            // mirrored shards with a negative scale. For the 2 by 2.6 pane the sum must be 5.2
            // with 24 shards and with 12, so halving the count makes the shards larger and leaves
            // no holes.
            area += 0.5f * std::abs(t.LocalScale().x * t.LocalScale().y);
            const Vector3 p = t.Position();
            // The pane is centred on x = 1 and stands on y = 0, so the 2 wide one spans x from 0
            // to 2 and y from 0 to 2.6.
            EXPECT_GT(p.x, 1.0f - c.width / 2);
            EXPECT_LT(p.x, 1.0f + c.width / 2);
            EXPECT_GT(p.y, 0.0f);
            EXPECT_LT(p.y, 2.6f);
            // The absolute value accepts shards that face either way, as long as they lie flat in
            // the pane.
            EXPECT_NEAR(std::abs(Vector3::Dot(t.Rotation() * Vector3::Forward(), Vector3::Forward())), 1.0f, 1e-4f)
                << "shards start in the pane's plane";
        }
        EXPECT_NEAR(area, c.width * 2.6f, 1e-3f);
    }
}

TEST_F(DestructiblesTest, ShardsFlyThroughWithTheBulletAndAreGoneAfterTheirLife)
{
    Floor();
    GameObject& pane = Spawn("GlassPane", {0, 0, 0});
    InitAndEnable(pane);
    auto* destroyer = pane.GetComponent<GlassDestroyer>();
    ASSERT_TRUE(ShootAlong({0, 1.3f, -5}, {0, 1.3f, 0}));

    // The shards by the hole go on along the bullet (+Z), and none falls through the floor.
    game.RunFrames(20);
    // Counts shards more than 0.3 beyond the pane, which stands at z = 0. One is enough, since
    // shards away from the hole need not follow the bullet.
    int ahead = 0;
    for (const Ref<GlassPiece>& piece : destroyer->Pieces())
    {
        if (piece->GetTransform().Position().z > 0.3f)
            ++ahead;
        EXPECT_GE(piece->GetTransform().Position().y, -0.01f);
    }
    EXPECT_GT(ahead, 0);
    EXPECT_GT(destroyer->FlyingPieceCount(), 0);

    game.RunSeconds(2.0);
    EXPECT_EQ(destroyer->FlyingPieceCount(), 0);
    for (const Ref<GlassPiece>& piece : destroyer->Pieces())
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
}

TEST_F(DestructiblesTest, GlassOnlyBreaksWhileItsChunkIsOnAndASecondShotDoesNothing)
{
    GameObject& pane = Spawn("GlassPane", {0, 0, 0});
    auto* glass = pane.GetComponent<ActivatedGlass>();
    auto* destroyer = pane.GetComponent<GlassDestroyer>();
    // Only Init and not Enable: the pane is set up but its chunk is still off.
    glass->Init();

    // Calls the component directly, without a ray or an overlap query, so it is the glass itself
    // that has to refuse the hit.
    glass->Shoot(20, {0, 1.3f, 0}, {0, 0, 1});
    glass->Explode({0, 1.3f, -1}, 4, 1000000, 900);
    EXPECT_FALSE(destroyer->IsBroken()) << "switched off";

    glass->Enable();
    // The blast is 6 units in front of the pane and reaches 4. From z = -1, as in the other calls,
    // it would reach.
    glass->Explode({0, 1.3f, -6}, 4, 1000000, 900);
    EXPECT_FALSE(destroyer->IsBroken()) << "blast out of reach";

    glass->Shoot(20, {0, 1.3f, 0}, {0, 0, 1});
    ASSERT_TRUE(destroyer->IsBroken());
    // Lets half a second of the shards' life pass, so that a relaunch with a new lifetime would
    // show up as a different number.
    game.RunFrames(30);
    std::vector<float> life;
    for (const Ref<GlassPiece>& piece : destroyer->Pieces())
        life.push_back(piece->RemainingLife());

    glass->Shoot(20, {0, 1.3f, 0}, {0, 0, 1});
    glass->Explode({0, 1.3f, -1}, 4, 1000000, 900);
    EXPECT_FALSE(ShootAlong({0, 1.3f, -5}, {0, 1.3f, 0})) << "nothing left to hit";
    // No frame has run since the values were saved, so they can be compared exactly.
    for (size_t i = 0; i < life.size(); ++i)
        EXPECT_EQ(destroyer->Pieces()[i]->RemainingLife(), life[i]) << "shards are not relaunched";
}

/// A small chunk: floor, a pane and a crate under a PatternController, driven the way the level does.
TEST_F(DestructiblesTest, LeavingTheChunkHurriesShardsAndFreezesPropsWithinTheSwitchOffWindow)
{
    GameObject& root = GameObject::Create("Chunk");
    auto& chunk = root.AddComponent<PatternController>();
    Floor(&root.GetTransform());
    GameObject& pane = Spawn("GlassPane", {0, 0, 0}, &root.GetTransform());
    GameObject& crate = Spawn("Crate", {2, 0, 0}, &root.GetTransform());
    auto* body = crate.GetComponent<Rigidbody>();

    // Comes first, as the element count and the height below are read from the chunk after this
    // call.
    chunk.SetRandomColor();
    // The pane and the crate; the floor has no activated element.
    EXPECT_EQ(chunk.ActivatedElementCount(), 2);
    // From the underside of the floor slab at -1 to the top of the pane at 2.6.
    EXPECT_NEAR(chunk.ySize, 3.6f, 1e-3f) << "the inactive shards are not measured";
    chunk.ActivatePhysics(false);
    game.RunFrames(2);
    EXPECT_FALSE(body->IsKinematic());

    auto* destroyer = pane.GetComponent<GlassDestroyer>();
    ASSERT_TRUE(ShootAlong({0, 1.3f, -5}, {0, 1.3f, 0}));
    // The pane spans x from -1 to 1, so the shot at x = 2 passes beside it and meets the crate.
    ASSERT_TRUE(ShootAlong({2, 0.6f, -5}, {2, 0.6f, 0}));
    game.RunFrames(1);
    EXPECT_GT(body->Velocity().z, 0.5f) << "the shot pushed the crate along the bullet";

    chunk.Finish();
    EXPECT_TRUE(chunk.IsDisableUpdateRunning());
    // Shards live at least 1.1 s by themselves; leaving the chunk has them gone well before.
    game.RunSeconds(0.6);
    EXPECT_EQ(destroyer->FlyingPieceCount(), 0);
    // Runs the whole switch-off time again on top of the 0.6 s already spent, so the window is
    // certain to be over for the checks below.
    game.RunSeconds(PatternController::DisableUpdateSeconds);
    EXPECT_TRUE(body->IsKinematic()) << "the crate no longer simulates";
    EXPECT_FALSE(chunk.IsDisableUpdateRunning());
}

TEST_F(DestructiblesTest, PropsStayPutUntilTheirChunkIsOn)
{
    // Authored a little above the floor: it would drop at once if it simulated.
    const char* props[] = {"Crate", "Chair", "WallDecorFrame"};
    for (const char* name : props)
    {
        SCOPED_TRACE(name);
        SceneManager::LoadSceneNow("Empty");
        Floor();
        GameObject& prop = Spawn(name, {0, 0.5f, 0});
        auto* body = prop.GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsKinematic());
        // Enable is left out on purpose: this is the state of a prop whose chunk has been set up
        // but not switched on.
        for (IActivatedElement* e : prop.GetComponentsInChildren<IActivatedElement>(true))
            e->Init();

        // Neither shots nor blasts move it while its chunk is off.
        for (IHitTarget* t : prop.GetComponentsInChildren<IHitTarget>(true))
            t->Shoot(50, {0, 0.8f, -0.5f}, {0, 0, 1});
        Blast({0, 0.5f, -1}, 4);
        // Half a second is longer than a fall of 0.5 takes under normal gravity, so a prop that
        // simulated would already have left its height.
        game.RunSeconds(0.5);
        EXPECT_NEAR(prop.GetTransform().Position().y, 0.5f, 1e-4f);
        EXPECT_NEAR(prop.GetTransform().Position().z, 0.0f, 1e-4f);
        EXPECT_TRUE(body->IsKinematic());
    }

    // Switched on, a prop is a body like any other.
    SceneManager::LoadSceneNow("Empty");
    Floor();
    GameObject& crate = Spawn("Crate", {0, 0.5f, 0});
    InitAndEnable(crate);
    game.RunSeconds(1.0);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.0f, 0.03f) << "dropped onto the floor";
}

// The pieces are placed around one blast so that each shows a different outcome: in reach or out
// of it, breaking, thrown, dropped or merely jolted.
TEST_F(DestructiblesTest, BlastBurstsWallsInReachPushesPropsAndDropsTheDecor)
{
    Floor();
    GameObject& wall = Spawn("WallPanel", {0, 0, 0});
    GameObject& farWall = Spawn("WallPanel", {12, 0, 0});
    GameObject& frame = Spawn("WallDecorFrame", {0, 1.6f, 0.125f});
    GameObject& crate = Spawn("Crate", {-1.5f, 0, 1.5f});
    GameObject& sandbags = Spawn("Sandbags", {1.5f, 0, 1.5f});
    for (GameObject* go : {&wall, &farWall, &frame, &crate, &sandbags})
        InitAndEnable(*go);
    // By the end of these frames the frame, which hangs just in front of the wall, must have found
    // it. This is checked before the blast breaks the wall.
    game.RunFrames(2);
    auto* destroyer = wall.GetComponent<WallDestroyer>();
    auto* decor = frame.GetComponent<WallDecor>();
    EXPECT_EQ(decor->Wall(), destroyer) << "the frame found the wall behind it";

    // The blast is 1.5 in front of the near wall and reaches 4.5, while the far wall, 12 units to
    // the side, is well outside.
    const Vector3 blast{0, 0.5f, 1.5f};
    Blast(blast, 4.5f);
    EXPECT_TRUE(destroyer->IsBroken());
    EXPECT_FALSE(farWall.GetComponent<WallDestroyer>()->IsBroken());
    EXPECT_EQ(destroyer->ActivePieceCount(), 12);
    EXPECT_TRUE(decor->IsDropped());
    EXPECT_TRUE(sandbags.GetComponent<HitAbsorber>()->IsJolting());

    game.RunFrames(6);
    // A positive dot product means that a block's velocity points away from the blast. Two of the
    // 12 blocks may do otherwise, for instance after bumping into others.
    int away = 0;
    for (const Ref<Rigidbody>& block : destroyer->Pieces())
        if (Vector3::Dot(block->Velocity(), block->Position() - blast) > 0.0f)
            ++away;
    EXPECT_GE(away, 10) << "the blocks fly away from the blast";
    // The crate stands at x = -1.5 and the blast at x = 0, so being thrown away from it means a
    // negative x velocity.
    EXPECT_LT(crate.GetComponent<Rigidbody>()->Velocity().x, -0.5f) << "the crate is thrown away from the blast";
    EXPECT_FALSE(frame.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_GT(frame.GetComponent<Rigidbody>()->Velocity().Magnitude(), 0.5f) << "the frame is thrown off";

    // The blocks are out of the bullets' way.
    RaycastHit hit;
    // Fails only if the ray meets something that belongs to the wall; hitting another object is
    // fine. The transform is read only after a hit, because && stops at a miss.
    EXPECT_FALSE(Physics::Raycast({0, 1.3f, 5}, {0, 0, -1}, hit, 10, (1 << 18) | (1 << 20) | (1 << 21),
                                  QueryTriggerInteraction::Ignore) &&
                 hit.transform->IsChildOf(wall.GetTransform()));
}

TEST_F(DestructiblesTest, ShotsChipAWallUntilItGivesWayAndHalfTheBlocksOnSlowDevices)
{
    for (bool half : {false, true})
    {
        SCOPED_TRACE(half);
        SceneManager::LoadSceneNow("Empty");
        GlobalSettings::PerformanceHalfPieces = half;
        Floor();
        GameObject& wall = Spawn("WallPanel", {0, 0, 0});
        InitAndEnable(wall);
        auto* destroyer = wall.GetComponent<WallDestroyer>();
        // Five hits leave the wall whole with no block released; the sixth, further down, brings
        // it down.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(ShootAlong({0.3f, 1.0f, -5}, {0.3f, 1.0f, 0}));
        EXPECT_EQ(destroyer->Hits(), 5);
        EXPECT_FALSE(destroyer->IsBroken());
        EXPECT_EQ(destroyer->ActivePieceCount(), 0);

        ASSERT_TRUE(ShootAlong({0.3f, 1.0f, -5}, {0.3f, 1.0f, 0}));
        EXPECT_TRUE(destroyer->IsBroken());
        EXPECT_EQ(destroyer->ActivePieceCount(), half ? 6 : 12);

        // Leaving the chunk sinks the blocks away before the switch-off window ends.
        EXPECT_TRUE(destroyer->Disable());
        // No frames run here: the loop plays the part of the chunk and feeds the wall steps of
        // 1/60 s for the length of the switch-off window.
        for (float t = 0; t < PatternController::DisableUpdateSeconds; t += 1.0f / 60.0f)
            destroyer->UpdateDisable(1.0f / 60.0f);
        EXPECT_EQ(destroyer->ActivePieceCount(), 0);
        // Disable returns true while there are blocks left to clear away, so a second call must
        // return false.
        EXPECT_FALSE(destroyer->Disable()) << "nothing left to switch off";
    }
}

TEST_F(DestructiblesTest, MannequinStandsUntilShotThenFallsAndTakesABlastOnce)
{
    Floor();
    GameObject& mannequin = Spawn("Mannequin", {0, 0, 0});
    auto* ragdoll = mannequin.GetComponent<ActivatedRagdoll>();
    ASSERT_NE(ragdoll, nullptr);
    ragdoll->Init();
    EXPECT_EQ(ragdoll->BoneCount(), 11);
    EXPECT_TRUE(ragdoll->IsFrozen());
    Transform* head = mannequin.GetTransform().Find("Pelvis/Chest/Head");
    ASSERT_NE(head, nullptr);
    // The height of the head while upright. It must not change on Enable, which leaves the figure
    // frozen.
    const float standing = head->Position().y;

    ragdoll->Enable();
    game.RunSeconds(0.5);
    EXPECT_TRUE(ragdoll->IsFrozen()) << "switched on, it still stands until something hits it";
    EXPECT_NEAR(head->Position().y, standing, 1e-4f);

    // Aims 0.14 above the head's own position, and uses its current height so that the shot
    // follows the prefab's proportions.
    ASSERT_TRUE(ShootAlong({0, head->Position().y + 0.14f, -5}, {0, head->Position().y + 0.14f, 0}));
    EXPECT_TRUE(ragdoll->IsFallen());
    game.RunSeconds(2.5);
    EXPECT_LT(head->Position().y, 0.7f) << "lying on the floor";

    // Each of its bones is a blast target; the figure takes the blast once, not once per bone.
    auto blastSpeed = [&](bool everyBone) {
        // Loading the scene drops the first mannequin, so ragdoll and head must not be used after
        // the first call of this lambda.
        SceneManager::LoadSceneNow("Empty");
        GameObject& m = Spawn("Mannequin", {0, 0, 0});
        InitAndEnable(m);
        if (everyBone)
            Blast({0, 1.0f, -1.0f}, 4.0f);
        else
            m.GetComponent<ActivatedRagdoll>()->Explode({0, 1.0f, -1.0f}, 4.0f, 1000000, 900);
        // Read in the same frame as the blast, before gravity or contacts can change the speed.
        return m.GetTransform().Find("Pelvis")->GetGameObject().GetComponent<Rigidbody>()->Velocity().z;
    };
    const float once = blastSpeed(false);
    EXPECT_GT(once, 0.5f);
    // The blast reaches the figure through its bones, yet the speed must match that of a single
    // direct call. Counting every bone would make it several times higher.
    EXPECT_NEAR(blastSpeed(true), once, 1e-3f);
}

TEST_F(DestructiblesTest, CoverSoaksUpShotsAndSettlesBack)
{
    GameObject& cover = Spawn("Sandbags", {0, 0, 0});
    InitAndEnable(cover);
    auto* absorber = cover.GetComponent<HitAbsorber>();
    Transform* bags = cover.GetTransform().Find("Bags");
    // A copy taken before the shot, against which both the give and the return of the bags are
    // measured.
    const Vector3 rest = bags->LocalPosition();

    ASSERT_TRUE(ShootAlong({0, 0.5f, -5}, {0, 0.5f, 0}));
    EXPECT_EQ(absorber->Hits(), 1);
    RaycastHit hit;
    // Looks at layer 20 alone and expects the cover's root, so the cover blocks bullets as a whole
    // even while its bags are moving.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, -5}, {0, 0, 1}, hit, 10, 1 << 20));
    EXPECT_EQ(hit.transform, &cover.GetTransform()) << "the cover stops bullets";
    // Looks at the bags in mid-jolt; by the end of the half second below the movement must be over
    // and the bags back in place.
    game.RunFrames(4);
    EXPECT_GT(bags->LocalPosition().z, rest.z) << "the bags give along the shot";
    game.RunSeconds(0.5);
    EXPECT_FALSE(absorber->IsJolting());
    EXPECT_NEAR(Vector3::Distance(bags->LocalPosition(), rest), 0.0f, 1e-5f);
}

} // namespace
