/*
 * Checks that an asynchronous asset load hands over its result only when the resource system
 * processes its queue, and that layers spread through a hierarchy. The fixture points the resource
 * root at a temporary folder with one good and one badly typed record; each test starts a load and
 * then runs the queue by hand to play a later frame.
 */
#include "Engine/Content/Record.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Support/HeadlessGame.h"
#include "Utils/AssetAsyncLoader.h"
#include "Utils/HierarchyUtils.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{
struct LoaderRecord
{
    // A default of 1 differs from both the 7 in the good file and the 0 that stands for no asset,
    // so a record left at its defaults would be noticed.
    int value = 1;
};
SPIRE_RECORD(LoaderRecord, value)

class AssetAsyncLoaderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The root is global, so the old one is kept for TearDown to put back.
        _root = Engine::Resources::Root();
        std::filesystem::create_directories(dir.Path() / "Configs");
        std::ofstream(dir.Path() / "Configs/Good.json") << R"({"value": 7})";
        std::ofstream(dir.Path() / "Configs/WrongKind.json") << R"({"value": "seven"})";
        Engine::Resources::SetRoot(dir.Path());
    }
    void TearDown() override
    {
        // Cached records came from the temporary folder and must not be served to later tests
        // under the same paths.
        Engine::Resources::ClearCache();
        Engine::Resources::SetRoot(_root);
    }
    ::Testing::TempDir dir;

  private:
    std::filesystem::path _root;
};
} // namespace

TEST_F(AssetAsyncLoaderTest, HandsOverTheAssetOrNoneAndAlwaysCompletesInALaterFrame)
{
    struct Case
    {
        const char* path;
        int expected; // 0: none
    };
    const Case cases[] = {{"Configs/Good", 7}, {"Configs/WrongKind", 0}, {"Configs/Missing", 0}};
    for (const Case& c : cases)
    {
        Engine::LogCapture log;
        // Starts at -1 so that a callback given no asset, which writes 0, can be told from a
        // callback that never ran.
        int assigned = -1, completed = 0;
        AssetAsyncLoader<LoaderRecord> loader(
            c.path, [&](std::shared_ptr<const LoaderRecord> r) { assigned = r ? r->value : 0; });
        loader.StartLoading([&] { ++completed; });
        EXPECT_EQ(completed, 0) << "completes on the main thread in a later frame";
        EXPECT_TRUE(loader.IsLoading());
        Engine::Resources::ProcessAsync();
        EXPECT_EQ(assigned, c.expected) << c.path;
        EXPECT_EQ(completed, 1) << c.path;
        EXPECT_FALSE(loader.IsLoading());
        // An error naming the path is expected exactly when there is no asset; the good load must
        // log none.
        EXPECT_EQ(log.Contains(c.path, Engine::LogLevel::Error), c.expected == 0) << c.path;
        // A second round shows that completion is reported once, not on each processing.
        Engine::Resources::ProcessAsync();
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(AssetAsyncLoaderTest, LoaderDestroyedBeforeTheLoadEndsIsNotCalledBack)
{
    int calls = 0;
    {
        // Both callbacks count into the same variable, so zero at the end rules out either. The
        // inner scope destroys the loader while its load is still queued.
        AssetAsyncLoader<LoaderRecord> loader("Configs/Good", [&](auto) { ++calls; });
        loader.StartLoading([&] { ++calls; });
    }
    Engine::Resources::ProcessAsync();
    EXPECT_EQ(calls, 0);
}

TEST(HierarchyUtils, SetLayerRecursivelyReachesEveryDescendant)
{
    ::Testing::HeadlessGame game;
    Engine::GameObject& root = Engine::GameObject::Create("Root");
    Engine::GameObject& child = Engine::GameObject::Create("Child");
    Engine::GameObject& grandChild = Engine::GameObject::Create("GrandChild");
    child.GetTransform().SetParent(&root.GetTransform(), false);
    grandChild.GetTransform().SetParent(&child.GetTransform(), false);
    // An inactive object must be reached as well, two levels below the root.
    grandChild.SetActive(false);
    HierarchyUtils::SetLayerRecursively(root, 5);
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_EQ(child.Layer(), 5);
    EXPECT_EQ(grandChild.Layer(), 5);
}
