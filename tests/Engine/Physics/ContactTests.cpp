#include "Engine/Core/Log.h"
#include "Engine/Physics/Collision.h"
#include "PhysicsFixture.h"

#include <functional>
#include <stdexcept>
#include <vector>

using namespace Engine;
using PhysicsTesting::PhysicsTest;

namespace
{
/// Keeps what the contact callbacks of its object report.
class ContactRecorder final : public Component
{
  public:
    struct Seen
    {
        bool enter = true;
        Collision collision;
    };
    std::vector<Seen> seen;
    std::function<void(const Collision&)> onEnter;

    void OnCollisionEnter(const Collision& collision) override
    {
        seen.push_back({true, collision});
        if (onEnter)
            onEnter(collision);
    }
    void OnCollisionExit(const Collision& collision) override { seen.push_back({false, collision}); }

    int Enters() const { return Count(true); }
    int Exits() const { return Count(false); }

  private:
    int Count(bool enter) const
    {
        int n = 0;
        for (const Seen& s : seen)
            n += s.enter == enter ? 1 : 0;
        return n;
    }
};

class ContactTest : public PhysicsTest
{
};
} // namespace

TEST_F(ContactTest, EnterAndExitFireOnceEachOnBothObjects)
{
    BoxCollider& floor = Floor();
    auto& floorLog = floor.GetGameObject().AddComponent<ContactRecorder>();
    BoxCollider& crate = Box("Crate", {0, 1.5f, 0});
    Rigidbody& body = Body(crate);
    auto& crateLog = crate.GetGameObject().AddComponent<ContactRecorder>();

    Step(150); // falls one unit, lands and comes to rest
    ASSERT_EQ(crateLog.Enters(), 1);
    ASSERT_EQ(floorLog.Enters(), 1);
    EXPECT_EQ(crateLog.Exits(), 0);
    EXPECT_EQ(floorLog.Exits(), 0);

    const Collision& hitFloor = crateLog.seen[0].collision;
    EXPECT_EQ(hitFloor.gameObject, &floor.GetGameObject());
    EXPECT_EQ(hitFloor.collider, &floor);
    EXPECT_EQ(hitFloor.rigidbody, nullptr);
    EXPECT_EQ(hitFloor.transform, &floor.GetTransform());
    ASSERT_GE(hitFloor.contactCount, 1);
    for (int i = 0; i < hitFloor.contactCount; ++i)
    {
        const ContactPoint& p = hitFloor.GetContact(i);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the floor toward the crate";
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_LE(std::abs(p.point.x), 0.51f);
        EXPECT_EQ(p.thisCollider, &crate);
        EXPECT_EQ(p.otherCollider, &floor);
    }
    // Falling 1 unit under gravity gives about 4.4 units per second at the touch.
    EXPECT_NEAR(hitFloor.relativeVelocity.y, 4.4f, 0.3f);
    EXPECT_GT(hitFloor.impulse.y, 0.0f);

    const Collision& hitCrate = floorLog.seen[0].collision;
    EXPECT_EQ(hitCrate.gameObject, &crate.GetGameObject());
    EXPECT_EQ(hitCrate.rigidbody, &body);
    EXPECT_NEAR(hitCrate.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(hitCrate.GetContact(0).thisCollider, &floor);
    EXPECT_NEAR(hitCrate.relativeVelocity.y, -hitFloor.relativeVelocity.y, 1e-4f);

    // Lifted away: one exit each, without contact points.
    body.SetUseGravity(false);
    body.MovePosition({0, 5, 0});
    Step(5);
    ASSERT_EQ(crateLog.Exits(), 1);
    ASSERT_EQ(floorLog.Exits(), 1);
    EXPECT_EQ(crateLog.seen.back().collision.collider, &floor);
    EXPECT_EQ(crateLog.seen.back().collision.contactCount, 0);
    EXPECT_EQ(crateLog.Enters(), 1);
}

TEST_F(ContactTest, NoContactsWithoutADynamicSolidBody)
{
    BoxCollider& floor = Floor();
    auto& floorLog = floor.GetGameObject().AddComponent<ContactRecorder>();

    // A dynamic trigger falls through.
    SphereCollider& ghost = Sphere("Ghost", {0, 1, 0});
    ghost.SetIsTrigger(true);
    Body(ghost);
    // A kinematic body sunk into the floor, and a static box overlapping it.
    Body(Box("Kinematic", {3, 0, 0})).SetIsKinematic(true);
    Box("Static", {-3, 0, 0});
    Step(100);
    EXPECT_TRUE(floorLog.seen.empty());
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
}

TEST_F(ContactTest, CallbacksMayChangeTheWorldAndThrowSafely)
{
    BoxCollider& floor = Floor();
    auto& floorLog = floor.GetGameObject().AddComponent<ContactRecorder>();
    BoxCollider& crate = Box("Crate", {0, 0.5f, 0});
    Body(crate);
    auto& crateLog = crate.GetGameObject().AddComponent<ContactRecorder>();
    // The floor hears first and takes the crate's collider away; the crate's listener throws.
    floorLog.onEnter = [](const Collision& c) { c.collider->SetEnabled(false); };
    crateLog.onEnter = [](const Collision&) { throw std::runtime_error("listener failed"); };

    LogCapture log;
    Step();
    EXPECT_EQ(floorLog.Enters(), 1);
    EXPECT_EQ(crateLog.Enters(), 1) << "both sides hear of it even after one side changed things";
    EXPECT_TRUE(log.Contains("listener failed", LogLevel::Error));
    // The body stays in the world without a collider: its contact ends with an exit.
    Step();
    EXPECT_EQ(crateLog.Exits(), 1);
    EXPECT_EQ(floorLog.Exits(), 1);
    Step(50);
    EXPECT_LT(crate.GetTransform().Position().y, -1.0f) << "without its collider it falls through";

    // An object switched off by the first listener is not told, and leaves without an exit.
    floorLog.onEnter = [](const Collision& c) { c.gameObject->SetActive(false); };
    BoxCollider& second = Box("Second", {3, 0.5f, 0});
    Body(second);
    auto& secondLog = second.GetGameObject().AddComponent<ContactRecorder>();
    Step();
    EXPECT_EQ(floorLog.Enters(), 2);
    EXPECT_TRUE(secondLog.seen.empty());
    Step(5);
    EXPECT_EQ(floorLog.Exits(), 1);
}

TEST_F(ContactTest, OnlyEnabledComponentsHearAndChildCollidersAreNamed)
{
    Floor();
    // A body whose only collider sits on a child object, below the body's origin.
    GameObject& root = Make("Root", {0, 2, 0});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    GameObject& foot = Make("Foot", {0, 1.5f, 0}, {}, &root.GetTransform());
    SphereCollider& footCollider = foot.AddComponent<SphereCollider>();
    auto& listening = root.AddComponent<ContactRecorder>();
    auto& muted = root.AddComponent<ContactRecorder>();
    muted.SetEnabled(false);

    Step(100);
    ASSERT_EQ(listening.Enters(), 1);
    EXPECT_TRUE(muted.seen.empty());
    EXPECT_EQ(listening.seen[0].collision.GetContact(0).thisCollider, &footCollider);
    EXPECT_EQ(footCollider.AttachedRigidbody(), &body);
    EXPECT_NEAR(foot.GetTransform().Position().y, 0.5f, 0.02f) << "the child rests on the floor";
}
