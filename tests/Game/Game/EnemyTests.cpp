// Enemies: the floor check, the turn to the rig and the one shot, the walk, the seated pose, and
// what content validation refuses.

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Enemy.h"
#include "Game/EnemyBehaviours/AggressiveBehavior.h"
#include "Game/EnemyBehaviours/IdleBehavior.h"
#include "Game/EnemyBehaviours/MoveBehaviour.h"
#include "Game/EnemyMovement.h"
#include "Game/Game/Ragdoll/CharacterTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using Game::Enemy;
using Game::EnemyBehaviors::AggressiveBehavior;
using Game::EnemyBehaviors::IdleBehavior;
using Game::EnemyBehaviors::MoveBehaviour;

namespace
{

/// An enemy that writes down its reports (hints are only shown for them).
class RecordingEnemy final : public Enemy
{
  public:
    void OnHeadShot(Vector3 position) override
    {
        // Noted before the base call, which still runs so that the enemy behaves as a plain Enemy
        // would.
        reports.emplace_back("head shot");
        Enemy::OnHeadShot(position);
    }
    void OnKilled(Vector3 position, Collider* target) override
    {
        reports.emplace_back("kill");
        Enemy::OnKilled(position, target);
    }

    // In order of arrival; an empty list means neither override was called.
    std::vector<std::string> reports;
};

class EnemyTest : public ::testing::Test
{
  protected:
    /// A one-bone enemy standing at the origin; `walk` gives it walk settings.
    static RecordingEnemy& Recording(const Game::EnemyMovement* walk = nullptr)
    {
        GameObject& root = GameObject::Create("Guard");
        // Assembled while inactive and switched on at the end, so the bone, its collider and any
        // walk settings are in place before the enemy goes live.
        root.SetActive(false);
        GameObject& bone = GameObject::Create("Pelvis", &root.GetTransform());
        bone.GetTransform().SetLocalPosition({0, 1, 0});
        bone.AddComponent<Rigidbody>();
        bone.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        // A null `walk` leaves the movement component off altogether. Otherwise the values are
        // copied field by field, because the caller's object is only a holder and the component
        // belongs to the root.
        if (walk)
        {
            auto& movement = root.AddComponent<Game::EnemyMovement>();
            movement.movementStart = walk->movementStart;
            movement.movementTime = walk->movementTime;
            movement.destinationPoint = walk->destinationPoint;
            movement.endPointDirection = walk->endPointDirection;
        }
        auto& enemy = root.AddComponent<RecordingEnemy>();
        root.SetActive(true);
        return enemy;
    }

    // Gives null when the enemy is in some other state, so it serves both as a check of the state
    // and as access to it.
    template <class State> static State* Current(Enemy& enemy)
    {
        return dynamic_cast<State*>(enemy.StateMachine().CurrentState());
    }

    Testing::CharacterScene scene;
};

TEST_F(EnemyTest, AnEnemyThatLosesItsFloorDiesWithoutAReport)
{
    GameObject& floor = scene.Floor();
    RecordingEnemy& enemy = Recording();
    enemy.Activate();
    scene.game.RunFrames(10);
    EXPECT_TRUE(enemy.IsAlive()) << "standing on its floor";

    Destroy(&floor);
    scene.game.RunFrames(2);
    // Death by a lost floor must reach the killed state without passing through OnHeadShot or
    // OnKilled, which is why the list stays empty.
    EXPECT_TRUE(enemy.IsKilled());
    EXPECT_TRUE(enemy.reports.empty());
}

TEST_F(EnemyTest, TheFloorIsFoundWhenTheFeetAreExactlyOnIt)
{
    scene.Floor();
    Enemy& enemy = scene.Spawn<Enemy>("Prefabs/Characters/Enemy", {0.0f, 0.0f, 0.0f});
    enemy.Activate();
    // The test above allows two frames for a missing floor to kill, so surviving ten shows that
    // this one was found.
    scene.game.RunFrames(10);
    EXPECT_TRUE(enemy.IsAlive());
}

TEST_F(EnemyTest, AggressionAndTheShotFollowTheChunkProgress)
{
    // Attention and shoot are fractions of the chunk progress. With 0.3 and 0.6, a progress of 0.4
    // has passed the first but not the second: the enemy turns and holds its fire. The first case
    // puts progress exactly at the attention value, so reaching it is enough.
    struct Case
    {
        const char* name;
        float attention;
        float shoot;
        float progress;
        bool inTransition;
        bool turns;
        bool fires;
    };
    const Case cases[] = {
        {"shoot fraction below attention: fires right after the turn", 0.3f, 0.1f, 0.3f, false, true, true},
        {"between attention and shoot: turns and waits", 0.3f, 0.6f, 0.4f, false, true, false},
        {"before attention: stays idle", 0.3f, 0.6f, 0.2f, false, false, false},
        {"camera in transition: progress reads 0", 0.3f, 0.6f, 0.9f, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, so no enemy, tracker or floor carries over from the case
        // before.
        Testing::CharacterScene caseScene;
        caseScene.Floor();
        Enemy& enemy = caseScene.Spawn<Enemy>("Prefabs/Characters/Enemy");
        enemy.SetAttentionPercent(c.attention);
        enemy.SetShootPercent(c.shoot);
        // The rig is behind the enemy, up in the air: a half turn, height ignored.
        Testing::ManualCurveProgress& tracker = caseScene.Fight(c.progress, {0.0f, 6.0f, -10.0f});
        // Switched on before the enemy is activated, so it never acts on the 0.9, which lies past
        // both of its thresholds.
        if (c.inTransition)
            tracker.SetInTransition(true);
        enemy.Activate();
        caseScene.game.RunFrames(1);

        AggressiveBehavior* aggressive = Current<AggressiveBehavior>(enemy);
        // One frame must be enough to leave idle. The assertion also guards the pointer, which is
        // used below only when the enemy turns.
        ASSERT_EQ(aggressive != nullptr, c.turns);
        if (!c.turns)
        {
            // A full second, as long as the limit given to a real turn below, so a turn begun by
            // mistake would show.
            caseScene.game.RunFrames(60);
            EXPECT_NE(Current<IdleBehavior>(enemy), nullptr);
            // The enemy starts out facing +z and the rig is at z = -10, so a forward z near 1
            // means it has not moved.
            EXPECT_GT(enemy.GetTransform().Forward().z, 0.99f) << "turned";
            EXPECT_FALSE(enemy.HasFired());
            continue;
        }
        EXPECT_FALSE(aggressive->RotationFinished()) << "the turn takes its time";
        ASSERT_TRUE(caseScene.game.RunUntil([&] { return aggressive->RotationFinished(); }, 1.0));
        EXPECT_LT(enemy.GetTransform().Forward().z, -0.99f) << "faces the rig";
        // The end of the turn and the shot fall in separate frames: the rotation is finished here,
        // yet firing is decided only in the next frame. Running more frames before this check
        // would break it.
        EXPECT_FALSE(enemy.HasFired()) << "no shot before the turn ended";
        caseScene.game.RunFrames(1);
        EXPECT_EQ(enemy.HasFired(), c.fires);

        // The mark comes a little later, above the head.
        caseScene.game.RunFrames(10);
        ASSERT_NE(enemy.ExclamationMark(), nullptr);
        EXPECT_FLOAT_EQ(enemy.ExclamationMark()->GetTransform().LocalPosition().y, Enemy::ExclamationPosY);
        if (c.fires)
        {
            // The shot fell in the single frame run above; 10 + 15 more frames make about 0.42 s
            // at 60 frames a second.
            caseScene.game.RunFrames(15);
            EXPECT_TRUE(enemy.IsShotMade()) << "more than 0.3 s after the shot";
        }
    }
}

TEST_F(EnemyTest, TheShotCountsAsMadeOnlyAfterItSettles)
{
    Enemy& enemy = scene.Spawn<Enemy>("Prefabs/Characters/Enemy");
    enemy.Activate();
    enemy.ShootPlayer(); // no player in the scene: nothing to aim at, the shot still happens
    EXPECT_TRUE(enemy.HasFired());
    EXPECT_FALSE(enemy.IsShotMade());
    // At 60 frames a second 15 frames are 0.25 s, short of the 0.3 s settling time; the 10 after
    // that bring it to about 0.42 s.
    scene.game.RunFrames(15);
    EXPECT_FALSE(enemy.IsShotMade()) << "a quarter of a second";
    scene.game.RunFrames(10);
    EXPECT_TRUE(enemy.IsShotMade());
}

TEST_F(EnemyTest, AKilledEnemyLosesItsMarkAndStopsItsBehaviour)
{
    scene.Floor();
    Enemy& enemy = scene.Spawn<Enemy>("Prefabs/Characters/Enemy");
    enemy.SetAttentionPercent(0.1f);
    // Progress 0.5 lies between 0.1 and 0.9, so the enemy is aggressive and shows its mark but
    // still has its shot ahead of it when it is killed.
    enemy.SetShootPercent(0.9f);
    scene.Fight(0.5f, {0.0f, 6.0f, -10.0f});
    enemy.Activate();
    scene.game.RunFrames(30);
    ASSERT_NE(enemy.ExclamationMark(), nullptr);

    enemy.Kill(false);
    scene.game.RunFrames(1);
    EXPECT_EQ(enemy.ExclamationMark(), nullptr);
    // Full progress passes the 0.9 shoot fraction and would make a living enemy fire. The link
    // hands out a more general type; the unchecked cast holds only because Fight put a
    // ManualCurveProgress there.
    static_cast<Testing::ManualCurveProgress*>(SceneLinks::CurveProgress.Get())->SetPercent(1.0f);
    scene.game.RunFrames(10);
    EXPECT_FALSE(enemy.HasFired()) << "the dead do not shoot";
}

TEST_F(EnemyTest, AnEnemyWalksToItsDestinationThenTurnsToTheAuthoredFacing)
{
    scene.Floor();
    Game::EnemyMovement walk;
    walk.movementStart = 0.2f;
    walk.movementTime = 0.5f;
    walk.destinationPoint = {2.0f, 9.0f, 3.0f}; // the height is ignored
    // A fraction of a full turn: 0.25 is a quarter, checked below as -90 degrees about the up
    // axis.
    walk.endPointDirection = 0.25f;
    RecordingEnemy& enemy = Recording(&walk);
    // Kept well above the progress values used here, so that turning aggressive cannot cut the
    // walk short.
    enemy.SetAttentionPercent(0.9f);
    Testing::ManualCurveProgress& tracker = scene.Fight(0.1f, {0.0f, 6.0f, -10.0f});
    enemy.Activate();
    scene.game.RunFrames(5);
    EXPECT_NE(Current<IdleBehavior>(enemy), nullptr) << "the walk has not started";

    // Past the movement start of 0.2 and still below the attention value of 0.9, so walking is the
    // only change due.
    tracker.SetPercent(0.3f);
    scene.game.RunFrames(1);
    ASSERT_NE(Current<MoveBehaviour>(enemy), nullptr);
    scene.game.RunFrames(12); // about 0.2 s: on the way
    const Vector3 halfway = enemy.GetTransform().Position();
    // After 0.2 s of a 0.5 s walk an even pace would give x = 0.8 of 2. The wide bounds show only
    // that the enemy is between the two ends, so an eased walk passes as well.
    EXPECT_GT(halfway.x, 0.2f);
    EXPECT_LT(halfway.x, 1.8f);
    EXPECT_FLOAT_EQ(halfway.y, 0.0f);

    // Together with the frames above this makes about 0.7 s, enough for the 0.5 s walk and the
    // turn after it.
    scene.game.RunFrames(30);
    const Vector3 end = enemy.GetTransform().Position();
    EXPECT_NEAR(end.x, 2.0f, 1e-4f);
    EXPECT_NEAR(end.y, 0.0f, 1e-4f);
    EXPECT_NEAR(end.z, 3.0f, 1e-4f);
    const Vector3 facing = Quaternion::AngleAxis(-90.0f, Vector3::Up()) * Vector3::Forward();
    // A dot product above 0.999 allows an error of about 2.5 degrees.
    EXPECT_GT(Vector3::Dot(enemy.GetTransform().Forward(), facing), 0.999f);
    // Progress is still past the movement start, so being idle also shows that a finished walk is
    // not begun again.
    EXPECT_NE(Current<IdleBehavior>(enemy), nullptr);
    EXPECT_TRUE(enemy.IsAlive());
}

TEST_F(EnemyTest, ASeatedEnemyKeepsItsAuthoredPose)
{
    scene.Floor();
    Enemy& enemy = scene.Spawn<Enemy>("Prefabs/Characters/EnemySitting");
    enemy.Activate();
    scene.game.RunFrames(10);
    Animator* animator = enemy.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetInteger("IdleState"), 3);
    EXPECT_TRUE(animator->CurrentStateIs("Sit")) << animator->CurrentStateName();

    // Out with its chunk and back: still seated.
    enemy.Deactivate();
    scene.game.RunFrames(2);
    enemy.Activate();
    scene.game.RunFrames(10);
    // The animator is the one fetched before the round trip, so the pose has to come back on that
    // same component.
    EXPECT_TRUE(animator->CurrentStateIs("Sit")) << animator->CurrentStateName();
}

TEST(EnemyContent, BadFractionsAndGunModelsAreNamedByFileAndField)
{
    namespace fs = std::filesystem;
    Testing::HeadlessGame game;
    Testing::TempDir dir;
    const fs::path root = dir.Path() / "Resources";
    fs::create_directories(root / "Prefabs");
    auto write = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so each file is
        // complete on disk before validation reads it.
        std::ofstream(root / "Prefabs" / (name + ".json")) << text;
    };
    write("Gun", R"({"name": "Gun", "components": [{"type": "WeaponData", "_bulletPrefab": "EnemyPistolBullet"}]})");
    // An asset that exists but has no WeaponData, to tell a wrong prefab from a missing one.
    write("Stick", R"({"name": "Stick"})");
    // Wraps the given fields in a minimal enemy, so each file differs from the good one only in
    // what it sets or leaves out.
    auto enemy = [](const std::string& fields) {
        return R"({"name": "Guard", "components": [{"type": "Enemy", )" + fields + "}]}";
    };
    // A shoot fraction of exactly 1 is valid: the upper end belongs to the range.
    write("Good", enemy(R"("_attentionPercent": 0.2, "_shootPercent": 1, "_weaponPrefab": "asset:Prefabs/Gun")"));
    write("LateAttention", enemy(R"("_attentionPercent": 1.5, "_weaponPrefab": "asset:Prefabs/Gun")"));
    write("NegativeShoot", enemy(R"("_shootPercent": -0.1, "_weaponPrefab": "asset:Prefabs/Gun")"));
    write("NoGun", enemy(R"("_weaponPrefab": "asset:Prefabs/Missing")"));
    write("NullGun", enemy(R"("_weaponPrefab": null)"));
    write("NotAGun", enemy(R"("_weaponPrefab": "asset:Prefabs/Stick")"));

    const std::vector<ContentError> errors = ValidateContent(root, ValidationScope::PartialTree);
    struct Expected
    {
        const char* file;
        const char* field;
    };
    const Expected expected[] = {
        {"Prefabs/LateAttention.json", "_attentionPercent"},
        {"Prefabs/NegativeShoot.json", "_shootPercent"},
        {"Prefabs/NoGun.json", "_weaponPrefab"},
        {"Prefabs/NullGun.json", "_weaponPrefab"},
        {"Prefabs/NotAGun.json", "_weaponPrefab"},
    };
    for (const Expected& e : expected)
    {
        bool found = false;
        // The file must match exactly, but the field only has to contain the name, so an error may
        // report a longer path to it.
        for (const ContentError& error : errors)
            found = found || (error.file == e.file && error.field.find(e.field) != std::string::npos);
        EXPECT_TRUE(found) << e.file << " " << e.field;
    }
    for (const ContentError& error : errors)
        EXPECT_NE(error.file, "Prefabs/Good.json") << error.what();
    // Five bad files, five errors. The count catches what the loops above miss: a second error for
    // the same file, or one raised against Gun or Stick.
    EXPECT_EQ(errors.size(), std::size(expected));
}

} // namespace
