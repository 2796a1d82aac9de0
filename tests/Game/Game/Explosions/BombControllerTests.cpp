/*
 * Builds a small content tree on disk, starts a headless game on it and checks how a bomb takes on
 * its skin and reports its contacts. The skin comes from the catalogue in GlobalSettings, which a
 * test must install before it instantiates the bomb; without one the bomb stays bare and logs a
 * warning. Contacts arrive through the static CollisionOccurred event, which the fixture listens
 * to and stores in `hits`. Event, catalogue and resource cache all outlive a single test, so the
 * destructor clears them.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Render/MeshRenderer.h"
#include "Game/Configs/BombCustomizationConfig.h"
#include "Game/Explosions/BombController.h"
#include "Game/Explosions/BombScript.h"
#include "GlobalSettings.h"
#include "Support/HeadlessGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Engine;
using Game::Explosions::BombController;
using Game::Explosions::BombScript;

namespace
{

/// A scratch content tree with one bomb skin: a 3D model and a picture for the screens.
class BombControllerTest : public ::testing::Test
{
  protected:
    BombControllerTest()
    {
        std::filesystem::create_directories(_dir.Path() / "Prefabs");
        // The model is authored inactive and the picture active, the opposite of what a flying
        // bomb shows, so a skin that was never switched cannot pass for one in 3D.
        std::ofstream(_dir.Path() / "Prefabs/Skin.json") << R"({
            "components": [{"type": "BombScript", "_uiRenderer": "@Picture", "_3dObject": "@Model",
                            "_uiObject": "@Picture"}],
            "children": [
                {"name": "Model", "active": false,
                 "components": [{"type": "MeshRenderer", "_mesh": "Sphere", "_material": {"color": "#202020"}}]},
                {"name": "Picture",
                 "components": [{"type": "MeshRenderer", "_mesh": "Quad", "_material": {"color": "#FF8000"}}]}]})";
        std::ofstream(_dir.Path() / "Prefabs/Bomb.json") << R"({
            "components": [{"type": "BombController", "_bombRoot": "@Root"}],
            "children": [{"name": "Root"}]})";
        Testing::HeadlessGame::Options options;
        options.contentRoot = _dir.Path();
        // Created only after both files are written, because the game is given this directory as
        // its content root.
        _game = std::make_unique<Testing::HeadlessGame>(options);
        _token =
            BombController::CollisionOccurred.AddListener([this](GameObject& other, GameObject& bomb, Vector3 point) {
                // Only addresses are kept, so a hit can be compared with objects for as long as
                // those objects exist.
                hits.push_back({&other, &bomb, point});
            });
    }
    ~BombControllerTest() override
    {
        // The listener captures this fixture and must go before it does. The cache is cleared
        // last: the next test writes the same prefab paths into a new directory and must not be
        // handed the old assets.
        BombController::CollisionOccurred.Remove(_token);
        GlobalSettings::SetBombConfig(nullptr);
        _game.reset();
        Resources::ClearCache();
    }

    static void UseSkinCatalogue()
    {
        // The default id 0 names the single entry, so a bomb created after this call gets
        // "Classic".
        GlobalSettings::SetBombConfig(std::make_shared<Game::Configs::BombCustomizationConfig>(
            Json::parse(R"({"_bombInfos": [{"_id": 0, "_name": "Classic", "_bombPrefab": "asset:Prefabs/Skin",
                                            "_explosionForce": 900, "_explosionRadius": 4}],
                            "_defaultBombId": 0})")
                .get<Game::Configs::BombCustomizationConfig>()));
    }

    struct Hit
    {
        GameObject* other;
        GameObject* bomb;
        Vector3 point;
    };

    // Declared before the game, so the directory is removed only after the game that reads from it
    // is gone.
    Testing::TempDir _dir;
    std::unique_ptr<Testing::HeadlessGame> _game;
    EventToken _token;
    std::vector<Hit> hits;
};

} // namespace

TEST_F(BombControllerTest, ABombWearsTheCurrentSkinShownIn3d)
{
    UseSkinCatalogue();
    GameObject& bomb = Instantiate(Resources::Load<Prefab>("Prefabs/Bomb"));
    const auto* controller = bomb.GetComponent<BombController>();
    ASSERT_NE(controller->BombInfo(), nullptr);
    EXPECT_EQ(controller->BombInfo()->Name(), "Classic");
    Transform* root = bomb.GetTransform().Find("Root");
    ASSERT_NE(root, nullptr);
    // The skin is added under the bomb's root, once.
    ASSERT_EQ(root->ChildCount(), 1);
    GameObject& skin = root->GetChild(0)->GetGameObject();
    const auto* script = skin.GetComponent<BombScript>();
    ASSERT_NE(script, nullptr);
    // Both flags are the reverse of what the skin file says, so the bomb itself must have switched
    // the skin to 3D.
    EXPECT_TRUE(skin.GetTransform().Find("Model")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(skin.GetTransform().Find("Picture")->GetGameObject().ActiveSelf());
    const auto* picture = skin.GetTransform().Find("Picture")->GetGameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(script->UiMaterial(), picture->GetMaterial());
    // The picture's FF8000 has red at 255/255 = 1, the model's 202020 only 32/255, about 0.13, so
    // the bound tells the two materials apart.
    EXPECT_GT(script->UiMaterial().color.r, 0.9f) << "the picture's own colour";
}

TEST_F(BombControllerTest, ASkinSwitchesBetweenModelAndPicture)
{
    GameObject& skin = Instantiate(Resources::Load<Prefab>("Prefabs/Skin"));
    auto* script = skin.GetComponent<BombScript>();
    GameObject& model = skin.GetTransform().Find("Model")->GetGameObject();
    GameObject& picture = skin.GetTransform().Find("Picture")->GetGameObject();
    script->Enable3d();
    EXPECT_TRUE(model.ActiveSelf());
    EXPECT_FALSE(picture.ActiveSelf());
    // Called right after Enable3d on the same skin: each switch has to turn one object on and the
    // other off, not merely add its own.
    script->EnableUi();
    EXPECT_FALSE(model.ActiveSelf());
    EXPECT_TRUE(picture.ActiveSelf());
}

TEST_F(BombControllerTest, EveryContactIsReportedWithTheBombAndTheFirstPoint)
{
    // Has to exist before the bomb is instantiated, since the warning is logged while the bomb is
    // being set up.
    LogCapture log;
    GameObject& bomb = Instantiate(Resources::Load<Prefab>("Prefabs/Bomb"));
    EXPECT_EQ(bomb.GetComponent<BombController>()->BombInfo(), nullptr);
    EXPECT_TRUE(log.Contains("no bomb skin", LogLevel::Warning)) << "without a catalogue it flies bare";
    bomb.GetTransform().SetPosition({0, 1, 0});
    // The prefab has no physics of its own. With radius 0.2 and its centre at y = 1, the bomb
    // falls 0.8 before it touches the ground.
    bomb.AddComponent<SphereCollider>().SetRadius(0.2f);
    bomb.AddComponent<Rigidbody>();

    GameObject& ground = GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    // One unit high around y = -0.5, so its top is at y = 0, the contact height expected below.
    ground.AddComponent<BoxCollider>().SetSize({10, 1, 10});

    ASSERT_TRUE(_game->RunUntil([&] { return !hits.empty(); }, 3.0));
    // Only the first hit is checked, as a bomb that bounces or rests may report more.
    EXPECT_EQ(hits[0].other, &ground);
    EXPECT_EQ(hits[0].bomb, &bomb);
    EXPECT_NEAR(hits[0].point.y, 0.0f, 0.05f);
}
