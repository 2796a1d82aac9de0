/*
 * Checks the helpers that remove a transform's children and set a layer on a whole subtree, using
 * small hand-built trees with no scene file. Removal takes two steps: the helper only marks the
 * children, and they stay attached until SceneManager::ProcessDestroys runs, which the tests call
 * themselves in place of the end of a frame. Objects live in the shared SceneManager, so the
 * fixture resets it after each test.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Extensions/TransformExtension.h"

#include <gtest/gtest.h>

using Engine::GameObject;
using Engine::Ref;
using Engine::SceneManager;
using Extensions::TransformExtension;

namespace
{
class TransformExtensionTest : public ::testing::Test
{
  protected:
    void TearDown() override { SceneManager::Reset(); }
};
} // namespace

TEST_F(TransformExtensionTest, RemoveChildrenTakesDirectChildrenAtTheEndOfTheFrame)
{
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", &root.GetTransform());
    GameObject& b = GameObject::Create("B", &root.GetTransform());
    GameObject& grandchild = GameObject::Create("Grandchild", &a.GetTransform());
    // Plain references would dangle once the objects are destroyed; a Ref can still be asked
    // whether its object is alive.
    const Ref<GameObject> rootRef(&root), aRef(&a), bRef(&b), grandchildRef(&grandchild);

    TransformExtension::RemoveChildren(root.GetTransform());
    // Still 2 here: the children are marked but not yet detached, so code running later in the
    // same frame can still meet them.
    EXPECT_EQ(root.GetTransform().ChildCount(), 2);
    EXPECT_TRUE(a.IsDestroying());
    EXPECT_TRUE(b.IsDestroying());
    EXPECT_FALSE(root.IsDestroying());

    SceneManager::ProcessDestroys();
    EXPECT_TRUE(rootRef.IsAlive());
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
    EXPECT_FALSE(aRef.IsAlive());
    EXPECT_FALSE(bRef.IsAlive());
    // The grandchild was never passed to the helper; it goes because its parent A is destroyed.
    EXPECT_FALSE(grandchildRef.IsAlive());
}

TEST_F(TransformExtensionTest, RemoveChildrenOfALeafDoesNothing)
{
    GameObject& leaf = GameObject::Create("Leaf");
    const Ref<GameObject> leafRef(&leaf);
    TransformExtension::RemoveChildren(leaf.GetTransform());
    // Run here as well, so that a leaf wrongly marked for removal would really be destroyed and be
    // noticed.
    SceneManager::ProcessDestroys();
    EXPECT_TRUE(leafRef.IsAlive());
}

TEST_F(TransformExtensionTest, SetLayerReachesEveryDescendantButNotTheParent)
{
    GameObject& parent = GameObject::Create("Parent");
    GameObject& root = GameObject::Create("Root", &parent.GetTransform());
    GameObject& mid = GameObject::Create("Mid", &root.GetTransform());
    GameObject& leaf1 = GameObject::Create("Leaf1", &mid.GetTransform());
    GameObject& leaf2 = GameObject::Create("Leaf2", &mid.GetTransform());
    GameObject& sibling = GameObject::Create("Sibling", &root.GetTransform());

    TransformExtension::SetLayer(root.GetTransform(), 7);
    // The starting object takes the layer too, and the tree is two levels deep with a branch at
    // each level, so a helper that stopped at direct children would fail on the leaves.
    for (GameObject* go : {&root, &mid, &leaf1, &leaf2, &sibling})
        EXPECT_EQ(go->Layer(), 7) << go->Name();
    // The parent keeps layer 0, which shows that the change goes down the tree and never up.
    EXPECT_EQ(parent.Layer(), 0);
}
