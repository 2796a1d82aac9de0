/*
 * Builds objects from the fixture prefabs and scenes and checks the resulting tree, field values,
 * references and waking. A prefab is loaded into the cache and then instantiated, and loading
 * already does a trial build, so broken content throws before an instance exists.
 * ContentTestEnemy::Awake adds to a static list that the fixture clears around each test, and the
 * size of that list shows what has woken. The expected values mirror the fixture JSON, so the two
 * have to change together.
 */
#include "ContentTestTypes.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"

#include <gtest/gtest.h>

using namespace Engine;
using ContentTest::ContentTestBoss;
using ContentTest::ContentTestEnemy;
using ContentTest::ContentTestTarget;

namespace
{
class Prefabs : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ContentTest::ResetEngine();
        ContentTest::UseFixtureRoot();
    }
    void TearDown() override { ContentTest::ResetEngine(); }

    // The path starts below the root and leaves out its name: "Body/Hand" is the Hand under the
    // root's Body. Scene::Find differs in that its paths begin with the root object's name.
    static GameObject& Child(GameObject& root, std::string_view path)
    {
        Transform* t = root.GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->GetGameObject();
    }
};
} // namespace

TEST_F(Prefabs, InstantiateBuildsTheTreeWithTransformsAndFields)
{
    auto prefab = Resources::Load<Prefab>("Prefabs/Enemy");
    // Loading checks the prefab by building it once, but nothing may wake up there.
    EXPECT_TRUE(ContentTestEnemy::awakes.empty());

    GameObject& root = Instantiate(prefab);
    // With no parent and no scene given, the instance goes into the active scene.
    EXPECT_EQ(&root.GetScene(), &SceneManager::ActiveScene());
    EXPECT_EQ(root.Name(), "Enemy");
    EXPECT_EQ(root.Tag(), "Enemy");
    EXPECT_EQ(root.Layer(), 9);
    EXPECT_TRUE(root.ActiveInHierarchy());
    EXPECT_EQ(root.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(root.GetTransform().LocalRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(root.GetTransform().LocalScale(), Vector3(2, 2, 2));
    // Direct children only: Body and Shadow. Hand sits under Body.
    ASSERT_EQ(root.ChildCount(), 2);
    GameObject& body = Child(root, "Body");
    GameObject& hand = Child(root, "Body/Hand");
    EXPECT_EQ(hand.Layer(), 3);
    EXPECT_EQ(hand.GetTransform().LocalPosition(), Vector3(0.5f, 0, 0));
    EXPECT_FALSE(Child(root, "Shadow").ActiveSelf());
    EXPECT_FLOAT_EQ(body.GetComponent<ContentTestTarget>()->Health(), 30.0f);

    auto* enemy = root.GetComponent<ContentTestEnemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(enemy->attentionPercent(), 0.75f);
    EXPECT_EQ(enemy->ammo(), 12);
    EXPECT_TRUE(enemy->armed());
    EXPECT_EQ(enemy->title(), "Grunt");
    EXPECT_EQ(enemy->mode(), ContentTest::Mode::Attack);
    EXPECT_EQ(enemy->offset(), Vector3(1, 0, -1));
    EXPECT_EQ(enemy->aim(), Quaternion::Euler(0, 90, 0));
    EXPECT_FLOAT_EQ(enemy->tint().r, 1.0f);
    // The alpha is an 8-bit step, 128 / 255 or about 0.502, so it is compared with a tolerance.
    EXPECT_NEAR(enemy->tint().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(enemy->falloff().Evaluate(2.0f), 0.0f);
    EXPECT_EQ(enemy->waves(), (std::vector<int>{3, 5, 8}));
    EXPECT_FLOAT_EQ(enemy->range()[1], 1.5f);
    EXPECT_FLOAT_EQ(enemy->pattern().weight, 4.0f);
    EXPECT_EQ(enemy->pattern().count, 3);

    // References resolve to the objects of this instance.
    EXPECT_EQ(enemy->weaponParent(), &hand.GetTransform());
    EXPECT_EQ(enemy->body(), &body);
    EXPECT_EQ(enemy->target(), body.GetComponent<ContentTestTarget>());
    EXPECT_EQ(enemy->self(), &root);
    ASSERT_EQ(enemy->targets().size(), 2u);
    EXPECT_EQ(enemy->targets()[0].Get(), body.GetComponent<ContentTestTarget>());
    // A reference that is null keeps its place in the list, so the size stays 2.
    EXPECT_EQ(enemy->targets()[1].Get(), nullptr);
    // Asset references share the cached assets.
    EXPECT_EQ(enemy->bullet(), Resources::Load<Prefab>("Prefabs/Bullet"));
    EXPECT_EQ(enemy->bullet()->Name(), "Bullet");
    ASSERT_NE(enemy->config(), nullptr);
    EXPECT_FLOAT_EQ(enemy->config()->speed, 7.5f);
    // "enabled": false on the second component.
    std::vector<ContentTestTarget*> targets;
    root.GetComponents(targets);
    // Body has a ContentTestTarget as well, so a count of 1 shows that GetComponents does not look
    // into children.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_FALSE(targets[0]->Enabled());

    // Awake ran once, after the fields and references were in place.
    ASSERT_EQ(ContentTestEnemy::awakes.size(), 1u);
    // 12 is the value from the file. A component that woke too early would have recorded the
    // default, 5.
    EXPECT_EQ(ContentTestEnemy::awakes[0].ammo, 12);
    EXPECT_EQ(ContentTestEnemy::awakes[0].weaponParent, "Enemy/Body/Hand");
    EXPECT_TRUE(ContentTestEnemy::awakes[0].hasTarget);
}

TEST_F(Prefabs, InstancesAreIndependentAndPlacedInWorldSpace)
{
    auto prefab = Resources::Load<Prefab>("Prefabs/Enemy");
    GameObject& holder = GameObject::Create("Holder");
    // Moved off the origin so that world and local positions differ: under this holder, world (0,
    // 5, 0) is local (-10, 5, 0).
    holder.GetTransform().SetPosition({10, 0, 0});

    GameObject& a = Instantiate(prefab, Vector3(0, 5, 0), Quaternion::Euler(0, 45, 0), &holder.GetTransform());
    GameObject& b = Instantiate(*prefab);
    EXPECT_EQ(a.GetTransform().Parent(), &holder.GetTransform());
    // The position and rotation passed in are world values, even though a parent is given.
    EXPECT_EQ(a.GetTransform().Position(), Vector3(0, 5, 0));
    EXPECT_EQ(a.GetTransform().Rotation(), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(b.GetTransform().Parent(), nullptr);
    // Each instance must point to its own Body, not to one in the prefab or in the other instance.
    EXPECT_EQ(a.GetComponent<ContentTestEnemy>()->body(), &Child(a, "Body"));
    EXPECT_EQ(b.GetComponent<ContentTestEnemy>()->body(), &Child(b, "Body"));
    EXPECT_EQ(ContentTestEnemy::awakes.size(), 2u);
}

TEST_F(Prefabs, InstantiateIntoUsesTheGivenSceneOrTheParentsScene)
{
    auto prefab = Resources::Load<Prefab>("Prefabs/Bullet");
    Scene other("Other");
    GameObject& loose = InstantiateInto(other, *prefab);
    // The scene passed in is used although it is not the active one.
    EXPECT_EQ(&loose.GetScene(), &other);
    EXPECT_EQ(loose.Layer(), 8);
    GameObject& parent = GameObject::Create("Parent");
    // The parent was created in the active scene, and a child has to live in its parent's scene,
    // so the parent wins over the scene argument.
    GameObject& child = InstantiateInto(other, *prefab, &parent.GetTransform());
    EXPECT_EQ(&child.GetScene(), &SceneManager::ActiveScene());
}

TEST_F(Prefabs, AnInactiveAuthoredRootWakesOnlyWhenActivated)
{
    GameObject& root = Instantiate(Resources::Load<Prefab>("Prefabs/Sleeping"));
    EXPECT_FALSE(root.ActiveSelf());
    // The component exists with its fields set, but Awake waits until the object is active.
    EXPECT_TRUE(ContentTestEnemy::awakes.empty());
    root.SetActive(true);
    // Activation wakes it exactly once, with the ammo from the file rather than the default.
    ASSERT_EQ(ContentTestEnemy::awakes.size(), 1u);
    EXPECT_EQ(ContentTestEnemy::awakes[0].ammo, 1);
}

TEST_F(Prefabs, NestedTemplatesMergeAndKeepTheirReferencesLocal)
{
    GameObject& rig = Instantiate(Resources::Load<Prefab>("Prefabs/Rig"));
    // Rig has a Hand of its own beside the Hand inside LeftArm. A reference resolved from the
    // wrong root would find the wrong one of the two.
    GameObject& trap = Child(rig, "Hand");
    GameObject& arm = Child(rig, "LeftArm");
    GameObject& hand = Child(rig, "LeftArm/Hand");
    GameObject& tip = Child(rig, "LeftArm/Hand/Tip");

    // The instance's own name, tag and transform replace the template root's.
    EXPECT_EQ(arm.Tag(), "Limb");
    EXPECT_EQ(arm.GetTransform().LocalPosition(), Vector3(-1, 0, 0));
    // Template children first, then the instance's own.
    ASSERT_EQ(arm.ChildCount(), 3);
    // Hand and Glow come from the template, and Extra is added by the instance.
    EXPECT_EQ(arm.ChildObject(0)->Name(), "Hand");
    EXPECT_EQ(arm.ChildObject(1)->Name(), "Glow");
    EXPECT_EQ(arm.ChildObject(2)->Name(), "Extra");
    // Overrides: per key, the rest stays as the template wrote it.
    GameObject& glow = Child(rig, "LeftArm/Glow");
    EXPECT_FALSE(glow.ActiveSelf());
    EXPECT_EQ(glow.Layer(), 12);
    // Position and scale are checked separately because an override of one key must leave the
    // others of the same transform alone.
    EXPECT_EQ(hand.GetTransform().LocalPosition(), Vector3(0, -1, 0));
    EXPECT_EQ(hand.GetTransform().LocalScale(), Vector3(3, 3, 3));
    // Arm and hand carry the same component type with different values, so an override that landed
    // on the wrong object would show.
    EXPECT_FLOAT_EQ(arm.GetComponent<ContentTestTarget>()->Health(), 99.0f);
    EXPECT_FLOAT_EQ(hand.GetComponent<ContentTestTarget>()->Health(), 5.0f);

    auto* armEnemy = arm.GetComponent<ContentTestEnemy>();
    auto* handEnemy = hand.GetComponent<ContentTestEnemy>();
    auto* rigEnemy = rig.GetComponent<ContentTestEnemy>();
    EXPECT_EQ(armEnemy->ammo(), 9);
    EXPECT_EQ(handEnemy->ammo(), 1);
    EXPECT_EQ(handEnemy->title(), "overridden");
    // Each file's references are relative to that file's own root, however deep it was nested.
    EXPECT_EQ(armEnemy->weaponParent(), &tip.GetTransform());
    EXPECT_EQ(handEnemy->weaponParent(), &tip.GetTransform());
    EXPECT_EQ(rigEnemy->weaponParent(), &tip.GetTransform());
    // The override was written by Rig.json, so its "@Hand" is Rig's own Hand.
    EXPECT_EQ(handEnemy->body(), &trap);
    // One each for the rig, the arm and the hand.
    EXPECT_EQ(ContentTestEnemy::awakes.size(), 3u);
}

TEST_F(Prefabs, DerivedComponentTypesTakeTheBaseFields)
{
    GameObject& boss = Instantiate(Resources::Load<Prefab>("Prefabs/Boss"));
    auto* c = boss.GetComponent<ContentTestBoss>();
    ASSERT_NE(c, nullptr);
    // rage is the field ContentTestBoss adds itself, while ammo comes from the base list and must
    // have replaced the default of 5.
    EXPECT_EQ(c->rage(), 2);
    EXPECT_EQ(c->ammo(), 7);
    EXPECT_EQ(boss.Name(), "Boss");
}

TEST_F(Prefabs, BrokenPrefabsNameFileAndField)
{
    struct Case
    {
        const char* path;
        // Compared exactly, while problem is only searched for in the message.
        const char* field;
        const char* problem;
    };
    // A path step gives the index, followed by the object's name in brackets if it has one, as in
    // children[0](Child). Override keys are quoted because they are paths themselves. The cycle is
    // reported in CycleA, where the load began, and its message spells out the loop up to the name
    // that repeats.
    const Case cases[] = {
        {"Prefabs/Broken/BadFieldType", "components[0].ContentTestEnemy._ammo", "expected an integer"},
        {"Prefabs/Broken/UnknownComponent", "children[0](Child).components[1]", "unknown component type 'NoSuchThing'"},
        {"Prefabs/Broken/UnknownField", "components[0].ContentTestEnemy._ammmo", "unknown field of ContentTestEnemy"},
        {"Prefabs/Broken/DanglingRef", "components[0].ContentTestEnemy._weaponParent", "no object 'Body/Missing'"},
        {"Prefabs/Broken/WrongRefType", "components[0].ContentTestEnemy._target",
         "'@Plain' has no ContentTestTarget component"},
        {"Prefabs/Broken/MissingAsset", "children[0](Gun).components[0].ContentTestEnemy._bullet",
         "asset 'Prefabs/DoesNotExist' does not exist"},
        {"Prefabs/Broken/BadOverride", "children[0](A).overrides[\"Hand\"].components.ContentTestEnemy._ammo",
         "expected an integer"},
        {"Prefabs/Broken/CycleA", "children[0].prefab",
         "Prefabs/Broken/CycleA -> Prefabs/Broken/CycleB -> Prefabs/Broken/CycleA"},
    };
    // Taken before the first load, so objects left over from a trial build that threw halfway
    // would raise the count.
    const int liveBefore = Object::LiveCount();
    for (const Case& c : cases)
    {
        try
        {
            Resources::Load<Prefab>(c.path);
            ADD_FAILURE() << c.path << " loaded";
        }
        catch (const ContentError& e)
        {
            EXPECT_EQ(e.file, std::string(c.path) + ".json");
            EXPECT_EQ(e.field, c.field) << e.what();
            EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.what();
            // The full text puts the file and the field in front of the problem, so one line is
            // enough to find the mistake.
            EXPECT_NE(std::string(e.what()).find(e.file + ": " + e.field + ": "), std::string::npos);
        }
    }
    // Checking builds nothing that outlives the check.
    EXPECT_EQ(Object::LiveCount(), liveBefore);
    EXPECT_TRUE(ContentTestEnemy::awakes.empty());
}

TEST_F(Prefabs, ScenesResolveReferencesFromTheirRootObjects)
{
    // The scene manager gets its content through this callback, so it has to be set before
    // LoadSceneNow.
    SceneManager::SetSceneSource([](Scene& scene, const std::string& path) { InstantiateScene(scene, path); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("TestScene"));
    Scene& scene = SceneManager::ActiveScene();
    std::vector<GameObject*> roots = scene.GetRootGameObjects();
    // The roots are expected in a fixed order, with Canvas first and LooseHand last.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->Name(), "Canvas");
    EXPECT_EQ(roots[2]->Name(), "LooseHand");
    EXPECT_FALSE(roots[2]->ActiveSelf());

    auto* manager = scene.Find("Manager")->GetComponent<ContentTestEnemy>();
    // A scene has no single root, so its references start with the name of a root object, here
    // Canvas.
    EXPECT_EQ(manager->weaponParent(), &scene.Find("Canvas/Panel")->GetTransform());
    EXPECT_EQ(manager->body(), scene.Find("Manager"));
    auto* loose = scene.Find("LooseHand")->GetComponent<ContentTestEnemy>();
    // This reference must find the Tip under LooseHand itself.
    EXPECT_EQ(loose->weaponParent(), &scene.Find("LooseHand/Tip")->GetTransform());
    // LooseHand is authored inactive: only the manager woke.
    ASSERT_EQ(ContentTestEnemy::awakes.size(), 1u);
    EXPECT_EQ(ContentTestEnemy::awakes[0].object, "Manager");
}

TEST_F(Prefabs, ABrokenSceneFailsBeforeCreatingAnything)
{
    // A separate scene that starts empty, so anything the failed call created would show in its
    // object count.
    Scene scene("Scratch");
    try
    {
        InstantiateScene(scene, "Scenes/BrokenScene");
        FAIL();
    }
    catch (const ContentError& e)
    {
        EXPECT_EQ(e.file, "Scenes/BrokenScene.json");
        // Scene files list their roots under "objects", so the path begins there and not with
        // "children".
        EXPECT_EQ(e.field, "objects[0](Lonely).components[0].ContentTestEnemy._body");
        EXPECT_NE(e.problem.find("root object's name"), std::string::npos);
    }
    // The bad reference has to be found before objects are created, so the caller has no
    // half-built scene to clean up.
    EXPECT_EQ(scene.ObjectCount(), 0);
}
