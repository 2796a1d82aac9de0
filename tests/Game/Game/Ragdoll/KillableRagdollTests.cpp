// Characters as ragdolls: what a shot and an explosion do to the shipped character, the order of
// the reports, and what the outline fill and visibility reach.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Joint.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Render/MaterialPropertyBlock.h"
#include "Engine/Render/Renderer.h"
#include "Game/Enemy.h"
#include "Game/Game/Ragdoll/CharacterTestSupport.h"
#include "Game/Hostage.h"
#include "Game/Ragdoll/KillableRagdoll.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using Game::Enemy;
using Game::Hostage;
using Game::Ragdoll::KillableRagdoll;

namespace
{

/// A small two-part character that writes down what it reports.
class RecordingCharacter final : public KillableRagdoll
{
  public:
    // Stands in for the links a prefab would supply. It has to run before the character's object
    // becomes active.
    void Wire(Rigidbody& head, Collider& headZone, Rigidbody& body, Collider& bodyZone)
    {
        _headRigidBody = &head;
        _headCollider = &headZone;
        _bodyRigidBody = &body;
        _bodyCollider = &bodyZone;
    }
    // Shares one list with OnKilled, so the tests can compare the order of the two reports and not
    // just their number.
    void OnHeadShot(Vector3) override { reports.emplace_back("head shot"); }
    void OnKilled(Vector3, Collider* target) override
    {
        reports.emplace_back("kill");
        killTargets.push_back(target);
    }

    std::vector<std::string> reports;
    // Has one entry for each kill report, so a second kill would show here too.
    std::vector<Collider*> killTargets;
};

// Tests share one running scene and pick between two subjects: a hand-built three-part character
// with exact reports, and the shipped prefabs for behaviour that depends on real joints, renderers
// and links.
class RagdollTest : public ::testing::Test
{
  protected:
    struct Parts
    {
        RecordingCharacter* character;
        Rigidbody* head;
        Collider* headZone;
        Rigidbody* body;
        Collider* bodyZone;
        // The arm is a part without a zone role: Wire is not told about it, so it shows what
        // happens to an ordinary limb.
        Rigidbody* arm;
        Collider* armCollider;
    };

    /// Head, body and an arm, each its own body; the character is added last so it finds them.
    static Parts SmallCharacter()
    {
        GameObject& root = GameObject::Create("Character");
        // The root stays inactive until the parts exist and Wire has run, so start-up that waits
        // for activation sees a complete character.
        root.SetActive(false);
        auto part = [&](const char* name, Vector3 at) -> GameObject& {
            GameObject& go = GameObject::Create(name, &root.GetTransform());
            go.GetTransform().SetPosition(at);
            go.AddComponent<Rigidbody>();
            return go;
        };
        GameObject& head = part("Head", {0, 1.7f, 0});
        auto& headZone = head.AddComponent<SphereCollider>();
        GameObject& body = part("Body", {0, 1.2f, 0});
        auto& bodyZone = body.AddComponent<BoxCollider>();
        // The torso spans x from -0.2 to 0.2 and the arm from 0.35 to 0.45, so the two colliders
        // start 0.15 apart.
        bodyZone.SetSize({0.4f, 0.6f, 0.3f});
        GameObject& arm = part("Arm", {0.4f, 1.2f, 0});
        auto& armCollider = arm.AddComponent<BoxCollider>();
        armCollider.SetSize({0.1f, 0.5f, 0.1f});
        auto& character = root.AddComponent<RecordingCharacter>();
        character.Wire(*head.GetComponent<Rigidbody>(), headZone, *body.GetComponent<Rigidbody>(), bodyZone);
        root.SetActive(true);
        return {&character, head.GetComponent<Rigidbody>(), &headZone,   body.GetComponent<Rigidbody>(),
                &bodyZone,  arm.GetComponent<Rigidbody>(),  &armCollider};
    }

    /// Lowest point of every collider of the character, and the fastest part.
    static void Extremes(const KillableRagdoll& character, float& lowest, float& fastest)
    {
        // Starts above any real height, so the first enabled collider replaces it. Without one, it
        // stays at 1e9.
        lowest = 1e9f;
        fastest = 0.0f;
        // Disabled colliders are skipped, because the hit zones are switched off at death and
        // would give a height that no longer matters.
        for (const Collider* c : character.GetComponentsInChildren<Collider>())
            if (c->Enabled())
                lowest = std::min(lowest, c->Bounds().Min().y);
        for (const auto& body : character.RigidBodies())
            fastest = std::max(fastest, body->Velocity().Magnitude());
    }

    Testing::CharacterScene scene;
};

TEST_F(RagdollTest, AHeadShotReportsTheHeadShotThenTheKill_AndTheDeadAreOnlyPushed)
{
    Parts p = SmallCharacter();
    p.character->Activate();
    scene.game.RunFrames(1);

    // The push is along z here and along x for the later shots, so their effects can be told
    // apart.
    p.character->Shoot(5.0f, p.head->Position(), Vector3::Forward(), p.headZone, false);
    EXPECT_EQ(p.character->reports, (std::vector<std::string>{"head shot", "kill"}));
    EXPECT_EQ(p.character->killTargets, (std::vector<Collider*>{p.headZone}));
    EXPECT_TRUE(p.character->IsKilled());
    EXPECT_FALSE(p.character->IsAlive());
    // Both zones go off with the kill, whichever of them was hit.
    EXPECT_FALSE(p.headZone->Enabled());
    EXPECT_FALSE(p.bodyZone->Enabled());
    // No frame runs between the shot and this check, so the push has to appear in the velocity at
    // once.
    EXPECT_GT(p.head->Velocity().z, 0.5f) << "the head takes the push";

    // Dead: a second bullet into the head or an arm moves it and reports nothing more.
    const Vector3 armBefore = p.arm->Velocity();
    // The colliders are passed in directly, so a disabled head zone can still be named as the
    // target of a shot.
    p.character->Shoot(5.0f, p.arm->Position(), Vector3::Right(), p.armCollider, false);
    p.character->Shoot(5.0f, p.head->Position(), Vector3::Right(), p.headZone, false);
    // Compares the change and not the value, since the arm may already be moving from the kill.
    EXPECT_GT(p.arm->Velocity().x - armBefore.x, 0.5f);
    EXPECT_GT(p.head->Velocity().x, 0.5f);
    // Still the two reports of the first shot, after two more hits.
    EXPECT_EQ(p.character->reports.size(), 2u);
}

TEST_F(RagdollTest, ABodyShotOrAnExplosionIsAKillButNeverAHeadShot)
{
    Parts shot = SmallCharacter();
    shot.character->Activate();
    shot.character->Shoot(5.0f, shot.body->Position(), Vector3::Forward(), shot.bodyZone, false);
    EXPECT_EQ(shot.character->reports, (std::vector<std::string>{"kill"}));
    EXPECT_GT(shot.body->Velocity().z, 0.5f);

    // The second character stands exactly where the first does. That is harmless here, because no
    // frame runs and they cannot push each other.
    Parts blown = SmallCharacter();
    blown.character->Activate();
    blown.character->Explode(5.0f, Vector3::Up());
    EXPECT_EQ(blown.character->reports, (std::vector<std::string>{"kill"}));
    // An explosion names no collider, so the kill is reported against the body zone.
    EXPECT_EQ(blown.character->killTargets, (std::vector<Collider*>{blown.bodyZone}));
    EXPECT_GT(blown.body->Velocity().y, 0.5f);
}

TEST_F(RagdollTest, ACharacterNotYetActivatedCannotBeKilled)
{
    Parts p = SmallCharacter();
    // The same head shot kills an activated character in the first test; only the missing Activate
    // call differs.
    p.character->Shoot(5.0f, p.head->Position(), Vector3::Forward(), p.headZone, false);
    EXPECT_FALSE(p.character->IsKilled());
    EXPECT_TRUE(p.character->reports.empty());
    EXPECT_TRUE(p.head->IsKinematic()) << "still animated";
}

TEST_F(RagdollTest, AnAnimatedCharacterIsKinematicWithTriggers_ARagdollFallsUnderGravity)
{
    Enemy& enemy = scene.Spawn<Enemy>("Prefabs/Characters/Enemy");
    // Without this check an empty list would let the loops below pass without testing anything.
    ASSERT_FALSE(enemy.RigidBodies().empty());
    for (const auto& body : enemy.RigidBodies())
    {
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_FALSE(body->UseGravity());
    }
    for (const Collider* c : enemy.GetComponentsInChildren<Collider>())
        EXPECT_TRUE(c->IsTrigger()) << c->GetGameObject().Name();

    // Activation comes first, because a character that is not yet active cannot be killed.
    enemy.Activate();
    enemy.Kill(false);
    for (const auto& body : enemy.RigidBodies())
    {
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_TRUE(body->UseGravity());
    }
    for (const Collider* c : enemy.GetComponentsInChildren<Collider>())
        EXPECT_FALSE(c->IsTrigger()) << c->GetGameObject().Name();
}

TEST_F(RagdollTest, AShotCharacterFallsAndComesToRestOnTheFloor)
{
    scene.Floor();
    Enemy& enemy = scene.Spawn<Enemy>("Prefabs/Characters/Enemy");
    enemy.Activate();
    // Lets the activated character run for a few frames, so the start position and the spans are
    // taken from its pose in play.
    scene.game.RunFrames(5);
    Rigidbody& pelvis = *enemy.RigidBodies().front();
    const Vector3 start = pelvis.Position();

    // Distances between joined parts, to see that no joint stretches.
    const std::vector<Joint*> joints = enemy.GetComponentsInChildren<Joint>();
    ASSERT_FALSE(joints.empty());
    // Measures between the two bodies of a joint, so each joint needs a connected body.
    auto span = [](const Joint* j) {
        return Vector3::Distance(j->GetComponent<Rigidbody>()->Position(), j->ConnectedBody()->Position());
    };
    std::vector<float> spans;
    // Taken before the shot and kept in the order of the joints, so that spans[i] belongs to
    // joints[i] below.
    for (const Joint* j : joints)
        spans.push_back(span(j));

    Collider* head = enemy.HeadCollider();
    enemy.Shoot(10.0f, head->Bounds().center, Vector3::Forward(), head, false);
    // 240 frames make the four seconds that the messages below speak of.
    scene.game.RunFrames(4 * 60);

    float lowest = 0.0f;
    float fastest = 0.0f;
    Extremes(enemy, lowest, fastest);
    // Allows 5 cm of overlap with the floor, whose top is at 0.
    EXPECT_GT(lowest, -0.05f) << "sank through the floor";
    // A second look at sinking that takes in every rigid body, while the lowest point covers only
    // enabled colliders.
    for (const auto& body : enemy.RigidBodies())
        EXPECT_GT(body->WorldCenterOfMass().y, 0.03f) << body->GetGameObject().Name() << " sank into the floor";
    EXPECT_LT(fastest, 0.2f) << "still moving after four seconds";
    EXPECT_LT(enemy.BodyRigidBody()->Position().y, 0.5f) << "did not fall";
    const Vector3 end = pelvis.Position();
    // Height is set to zero on both ends, so the fall itself does not count as distance travelled.
    EXPECT_LT(Vector3::Distance({start.x, 0, start.z}, {end.x, 0, end.z}), 2.0f) << "flew off";
    for (size_t i = 0; i < joints.size(); ++i)
        EXPECT_NEAR(span(joints[i]), spans[i], 0.05f) << joints[i]->GetGameObject().Name() << " stretched";

    // The hit zones are gone, but the fallen chest and head are still solid: a second bullet finds them.
    for (Rigidbody* part : {enemy.BodyRigidBody(), enemy.HeadRigidBody()})
    {
        RaycastHit hit;
        const Vector3 above = part->WorldCenterOfMass() + Vector3::Up() * 2.0f;
        // The ray starts 2 above the part's centre and is 3 long, so it ends 1 below it. The first
        // thing it meets must be the part itself, not the floor or another limb.
        ASSERT_TRUE(Physics::Raycast(above, Vector3::Down(), hit, 3.0f));
        EXPECT_EQ(hit.collider->AttachedRigidbody(), part) << part->GetGameObject().Name();
    }
}

TEST_F(RagdollTest, AnExplosionThrowsTheBodyAwayFromTheBlast)
{
    scene.Floor();
    Enemy& enemy = scene.Spawn<Enemy>("Prefabs/Characters/Enemy");
    enemy.Activate();
    scene.game.RunFrames(5);
    // Taken after the opening frames, so only movement caused by the blast is measured.
    const Vector3 start = enemy.BodyRigidBody()->Position();

    // The blast is to the character's left: it is thrown to the right and up.
    const Vector3 away = Vector3{1.0f, 0.4f, 0.0f}.Normalized();
    enemy.Explode(120.0f, away);
    scene.game.RunFrames(30);
    // About half a second after the blast. The direction has no z part, so movement along z is
    // only drift from tumbling and is merely bounded.
    const Vector3 moved = enemy.BodyRigidBody()->Position() - start;
    EXPECT_GT(moved.x, 0.8f);
    EXPECT_LT(std::abs(moved.z), 0.5f);
    EXPECT_TRUE(enemy.IsKilled());
}

TEST_F(RagdollTest, ShowingAndTheOutlineReachEveryPartOfTheCharacter)
{
    Enemy& enemy = scene.Spawn<Enemy>("Prefabs/Characters/Enemy");
    // Inactive objects are included, because the weapon model is still switched off and its
    // renderers have to be checked too. The same list serves all three states below.
    std::vector<Renderer*> renderers = enemy.GetComponentsInChildren<Renderer>(true);
    ASSERT_GT(renderers.size(), 5u);
    ASSERT_NE(enemy.WeaponModel(), nullptr);
    EXPECT_FALSE(enemy.WeaponModel()->ActiveSelf()) << "the gun waits for the chunk";
    for (const Renderer* r : renderers)
        EXPECT_FALSE(r->Enabled()) << r->GetGameObject().Path() << " shows before activation";

    enemy.Activate();
    EXPECT_TRUE(enemy.WeaponModel()->ActiveSelf());
    for (const Renderer* r : renderers)
    {
        EXPECT_TRUE(r->Enabled()) << r->GetGameObject().Path();
        // The fallback of -1 tells a fill that was never written from one written as 0, so a
        // renderer that was missed fails in both this loop and the next.
        EXPECT_EQ(r->PropertyBlock().GetFloat(MaterialPropertyBlock::FillId(), -1.0f), 1.0f)
            << r->GetGameObject().Path();
    }

    // Deactivating does not hide the character: the renderers stay on and only the fill drops from
    // 1 to 0.
    enemy.Deactivate();
    for (const Renderer* r : renderers)
    {
        EXPECT_TRUE(r->Enabled()) << r->GetGameObject().Path() << " an outline is still drawn";
        EXPECT_EQ(r->PropertyBlock().GetFloat(MaterialPropertyBlock::FillId(), -1.0f), 0.0f)
            << r->GetGameObject().Path();
    }
}

TEST_F(RagdollTest, AHostagesSignWaitsForActivationAndGoesWithItsLife)
{
    Hostage& hostage = scene.Spawn<Hostage>("Prefabs/Characters/Hostage");
    ASSERT_NE(hostage.HelpBanner(), nullptr);
    // Asks for the state in the hierarchy, so it does not matter whether the banner or one of its
    // parents is switched off.
    EXPECT_FALSE(hostage.HelpBanner()->ActiveInHierarchy());
    // Includes renderers on inactive objects, so those under the hidden banner are checked as
    // well.
    for (const Renderer* r : hostage.GetComponentsInChildren<Renderer>(true))
        EXPECT_FALSE(r->Enabled()) << r->GetGameObject().Path();

    hostage.Activate();
    EXPECT_TRUE(hostage.HelpBanner()->ActiveInHierarchy());
    for (const Renderer* r : hostage.GetComponentsInChildren<Renderer>(true))
        EXPECT_TRUE(r->Enabled()) << r->GetGameObject().Path();

    // The banner must go with the kill itself; no frame runs before the check.
    hostage.Kill(false);
    EXPECT_FALSE(hostage.HelpBanner()->ActiveInHierarchy());
}

} // namespace
