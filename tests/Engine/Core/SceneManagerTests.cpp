/*
 * Registers three small scenes built by callbacks and checks how SceneManager swaps, keeps and
 * fails them. SceneManager::LoadScene only requests a change that takes effect when the frame
 * ends, so those tests run one frame before looking at the result. The destruction count is a
 * global shared by the tests and is reset in SetUp.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
int g_destroyed = 0;

class Counter : public Component
{
  public:
    void OnDestroy() override { ++g_destroyed; }
};

class SceneManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        g_destroyed = 0;
        SceneManager::RegisterScene(
            "First", [](Scene& s, const std::string&) { s.CreateGameObject("FirstRoot").AddComponent<Counter>(); });
        SceneManager::RegisterScene("Second", [](Scene& s, const std::string&) { s.CreateGameObject("SecondRoot"); });
        // Throws after creating an object, so the failure test can tell that the half-built
        // content is dropped as well.
        SceneManager::RegisterScene("Broken", [](Scene& s, const std::string&) {
            s.CreateGameObject("Half");
            throw std::runtime_error("Scenes/Broken.json: objects[1]: bad");
        });
    }
    Testing::HeadlessGame game;
};
} // namespace

TEST_F(SceneManagerTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame)
{
    ASSERT_TRUE(game.LoadScene("First"));
    std::vector<std::string> loaded;
    // Added after First has loaded, so the list holds just the later load.
    SceneManager::SceneLoaded().AddListener([&](Scene& s) { loaded.push_back(s.Name()); });

    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "First") << "nothing changes before the frame ends";
    game.RunFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Second");
    EXPECT_NE(SceneManager::ActiveScene().Find("SecondRoot"), nullptr);
    // First holds a single Counter, so one OnDestroy means its content was torn down once.
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(loaded, std::vector<std::string>{"Second"});
    ASSERT_GE(game.App().SceneLoads().size(), 2u);
    EXPECT_EQ(game.App().SceneLoads().back().scene, "Second");
}

TEST_F(SceneManagerTest, DontDestroyOnLoadKeepsTheWholeSubtree)
{
    ASSERT_TRUE(game.LoadScene("First"));
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject& child = GameObject::Create("Child", &keeper.GetTransform());
    // The refs are tested after the load, to learn whether the objects survived before they are
    // used.
    Ref<GameObject> keeperRef(&keeper), childRef(&child);
    SceneManager::DontDestroyOnLoad(child); // any object of the tree moves its root
    SceneManager::LoadScene("Second");
    game.RunFrames(1);
    ASSERT_TRUE(keeperRef);
    ASSERT_TRUE(childRef);
    EXPECT_EQ(&keeperRef->GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(&childRef->GetScene(), &SceneManager::PersistentScene());
}

TEST_F(SceneManagerTest, FailedLoadIsLoggedAndLeavesAnEmptyScene)
{
    LogCapture log;
    ASSERT_TRUE(game.LoadScene("First"));
    EXPECT_FALSE(game.LoadScene("Broken"));
    EXPECT_TRUE(log.Contains("Scenes/Broken", LogLevel::Error));
    EXPECT_EQ(SceneManager::ActiveScene().ObjectCount(), 0);
    game.RunFrames(2); // still a working loop
    // The folder prefix is added when it is absent and not doubled when it is present.
    EXPECT_EQ(SceneManager::ScenePath("GameplayScene"), "Scenes/GameplayScene");
    EXPECT_EQ(SceneManager::ScenePath("Scenes/GameplayScene"), "Scenes/GameplayScene");
}
