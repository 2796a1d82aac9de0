/*
 * Checks the transform hierarchy: composing local and world poses, reparenting, change flags,
 * rotation and lookup by path. The objects are made directly, without a headless game or any
 * frames, so results must be current as soon as a setter returns. Positions are compared within a
 * tolerance because rotations leave small rounding errors.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
void ExpectPositionNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test
{
  protected:
    // No game object owns the scene state here, so it is reset by hand to keep objects from
    // reaching the next test.
    void TearDown() override { SceneManager::Reset(); }
    Transform& Make(const char* name, Transform* parent = nullptr)
    {
        return GameObject::Create(name, parent).GetTransform();
    }
};
} // namespace

TEST_F(TransformTest, ChildFollowsParentPoseAndScale)
{
    Transform& parent = Make("P");
    Transform& child = Make("C", &parent);
    child.SetLocalPosition({0, 0, 2});
    parent.SetPosition({1, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0)); // +Z turns toward +X
    parent.SetLocalScale({2, 2, 2});
    // Scale, then rotate, then translate: (0, 0, 2) doubles to (0, 0, 4), turns to (4, 0, 0) and
    // moves by (1, 0, 0) to (5, 0, 0).
    ExpectPositionNear(child.Position(), {5, 0, 0});
    ExpectPositionNear(child.Forward(), {1, 0, 0});
    ExpectPositionNear(parent.InverseTransformPoint(child.Position()), {0, 0, 2});

    child.SetPosition({1, 0, 0}); // world set goes through the parent's inverse
    ExpectPositionNear(child.LocalPosition(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValues)
{
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& c = Make("C");
    a.SetPosition({10, 0, 0});
    b.SetPosition({0, 5, 0});
    b.SetRotation(Quaternion::Euler(0, 0, 90));
    c.SetParent(&a, false);
    c.SetLocalPosition({1, 0, 0});
    // Passing false keeps local values, so the local (1, 0, 0) is added to A's (10, 0, 0).
    ExpectPositionNear(c.Position(), {11, 0, 0});

    // Passing true keeps the world pose: the local pose must absorb the inverse of B's offset and
    // quarter turn.
    c.SetParent(&b, true);
    ExpectPositionNear(c.Position(), {11, 0, 0});
    EXPECT_TRUE(Quaternion::Identity() == c.Rotation());
    EXPECT_EQ(a.ChildCount(), 0);
    EXPECT_EQ(b.GetChild(0), &c);

    c.SetParent(&b, false); // no change
    b.SetParent(&c);        // would make a cycle: refused
    EXPECT_EQ(b.Parent(), nullptr);
}

TEST_F(TransformTest, HasChangedPropagatesToDescendants)
{
    Transform& p = Make("P");
    Transform& c = Make("C", &p);
    p.SetHasChanged(false);
    c.SetHasChanged(false);
    (void)c.Position();
    p.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(p.HasChanged());
    EXPECT_TRUE(c.HasChanged());
    ExpectPositionNear(c.Position(), {0, 1, 0});
    c.SetHasChanged(false);
    p.SetLocalPosition({0, 2, 0}); // parent already flagged: the child must still hear of it
    EXPECT_TRUE(c.HasChanged());
    ExpectPositionNear(c.Position(), {0, 2, 0});
}

TEST_F(TransformTest, LookAtRotateAndFind)
{
    Transform& t = Make("T");
    Transform& hand = Make("Hand", &Make("Body", &t));
    t.LookAt({0, 0, -5});
    ExpectPositionNear(t.Forward(), {0, 0, -1});
    t.SetRotation(Quaternion::Identity());
    t.Rotate({0, 90, 0}, Space::World);
    ExpectPositionNear(t.Forward(), {1, 0, 0});
    t.Rotate(Vector3::Right(), 90, Space::Self); // pitch about the local +X, which now points to world -Z
    ExpectPositionNear(t.Forward(), {0, -1, 0});
    // The path is relative to the transform searched and leaves out its own name.
    EXPECT_EQ(t.Find("Body/Hand"), &hand);
    EXPECT_EQ(t.Find("Body/Foot"), nullptr);
    EXPECT_TRUE(hand.IsChildOf(t));
    EXPECT_EQ(&hand.Root(), &t);
}
