/*
 * Checks how character skins are shown in catalogue previews, from JSON content written at run
 * time to the resulting renderers and animator state. The fixture writes two prefabs and an
 * animator into a temporary folder and parses four skins. Its tests load a prefab, pass a skin to
 * the component on its root and read the child renderers back. The first test needs none of that
 * content and places bare objects directly.
 */
#include "CatalogueTestData.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Meshes.h"
#include "Engine/Render/SkinnedMeshRenderer.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/CharacterSkinDummy.h"
#include "Game/Configs/CharacterSkinObjectAdapter.h"
#include "Game/Configs/CustomizeScreenAdapters/SkinInfo3dUiParams.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Game::Configs;
using Game::Configs::CustomizeScreenAdapters::SkinInfo3dUiParams;

namespace
{

// Both lookups are dereferenced without a check, so path must name an existing child that carries
// a SkinnedMeshRenderer.
Engine::SkinnedMeshRenderer& Part(Engine::GameObject& root, std::string_view path)
{
    return *root.GetTransform().Find(path)->GetGameObject().GetComponent<Engine::SkinnedMeshRenderer>();
}

/// A content root holding the two preview templates the catalogue screens use.
class CustomizePreview : public ::testing::Test
{
  protected:
    // The body runs after all members are initialised, so the game is already up when these files
    // appear. That works because the tests load the prefabs later, by path.
    CustomizePreview()
    {
        // No body renderer is named here, which gives the tests a part type with nowhere to go.
        // None of the skins below use Sphere or Cube, so a renderer that kept its template mesh
        // can be told from a dressed one.
        CatalogueTest::WriteFile(root.Path() / "Prefabs" / "Dummy.json", R"({
          "components": [{"type": "CharacterSkinDummy", "_headRenderer": "@Head", "_legsRenderer": "@Legs"}],
          "children": [
            {"name": "Head", "components": [{"type": "SkinnedMeshRenderer", "_sharedMesh": "Sphere"}]},
            {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "_sharedMesh": "Cube"}]},
            {"name": "Legs", "components": [{"type": "SkinnedMeshRenderer", "_sharedMesh": "Cube"}]}]})");
        CatalogueTest::WriteFile(root.Path() / "Animators" / "Preview.json", R"({
          "parameters": [{"name": "UI", "type": "Trigger"}],
          "layers": [{"name": "Base", "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "UiPose", "length": 1, "loop": true}],
            "transitions": [{"from": "Any", "to": "UiPose", "conditions": [{"parameter": "UI"}]}]}]})");
        CatalogueTest::WriteFile(root.Path() / "Prefabs" / "PartPreview.json", R"({
          "components": [{"type": "CharacterSkinObjectAdapter", "_renderer": "@Model", "_animator": "@"},
                         {"type": "Animator", "controller": "asset:Animators/Preview"}],
          "children": [{"name": "Model", "components": [{"type": "SkinnedMeshRenderer"}]}]})");
    }

    // Members initialise in declaration order, and content and game both take root.Path(), so root
    // has to stay first.
    Testing::TempDir root;
    CatalogueTest::ScopedContentRoot content{root.Path()};
    Testing::HeadlessGame game{Testing::HeadlessGame::Options{.scene = "", .contentRoot = root.Path()}};
    // Types 0, 1 and 2 are head, body and legs; 3 is none of them. Skin 1 has different colours
    // for its plain and masked materials, so using the wrong one shows up.
    std::shared_ptr<const CharacterCustomizationConfig> characters =
        CatalogueTest::Parse<CharacterCustomizationConfig>(R"({"_skinInfos": [
          {"_id": 1, "_mesh": "HumanHead", "_type": 0, "_uiMaterial": {"color": "#FF0000"},
           "_uiMaskedMaterial": {"color": "#00FF00"}},
          {"_id": 2, "_mesh": "HumanChest", "_type": 1, "_uiMaskedMaterial": {"color": "#0000FF"}},
          {"_id": 3, "_mesh": "HumanPelvis", "_type": 2, "_uiMaskedMaterial": {"color": "#FFFF00"}},
          {"_id": 4, "_mesh": "Cone", "_type": 3}]})");
};

} // namespace

TEST(SkinInfo3dUiParams, PlacesTheModelThenDressesItThenMasksItOnlyWhenAsked)
{
    Testing::HeadlessGame game;
    for (bool isMask : {false, true})
    {
        Engine::GameObject& model = Engine::GameObject::Create("Model");
        // Differs from the target scale, so the init action sees (200, 200, 100) only if SetParams
        // applied the scale before calling it.
        model.GetTransform().SetLocalScale({5, 5, 5});
        std::vector<std::string> steps;
        const SkinInfo3dUiParams params(
            {1, 2, 3}, Engine::Quaternion::Euler(0, 90, 0), {200, 200, 100},
            [&](Engine::Transform& t) {
                steps.push_back(t.LocalScale() == Engine::Vector3(200, 200, 100) ? "init" : "?");
            },
            [&](Engine::Transform&) { steps.push_back("mask"); });
        params.SetParams(model.GetTransform(), isMask);
        EXPECT_EQ(model.GetTransform().LocalPosition(), Engine::Vector3(1, 2, 3));
        EXPECT_TRUE(model.GetTransform().LocalRotation() == Engine::Quaternion::Euler(0, 90, 0));
        EXPECT_EQ(steps, isMask ? (std::vector<std::string>{"init", "mask"}) : std::vector<std::string>{"init"});
    }

    // A preview without actions (a helicopter's) sits at the slot origin with unit scale.
    Engine::GameObject& plain = Engine::GameObject::Create("Plain");
    plain.GetTransform().SetLocalPosition({4, 4, 4});
    const SkinInfo3dUiParams still(Engine::Vector3::Zero(), Engine::Quaternion::Identity(), Engine::Vector3::One());
    EXPECT_FALSE(still.HasInitAction() || still.HasMaskingAction());
    // isMask is true although no masking action exists, so SetParams has to check for the action
    // and not just the flag.
    still.SetParams(plain.GetTransform(), true);
    EXPECT_EQ(plain.GetTransform().LocalPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(plain.GetTransform().LocalScale(), Engine::Vector3::One());
}

TEST_F(CustomizePreview, DummyDressesOnlyTheRendererOfThePartsType)
{
    struct Case
    {
        int part;
        const char* dressed; // empty: nothing changes
    };
    const Case cases[] = {
        {1, "Head"},
        {2, ""}, // the body renderer is not assigned
        {3, "Legs"},
        {4, ""}, // not a head, body or legs
    };
    for (const Case& c : cases)
    {
        // Each case needs a new instance, since dressing left by an earlier part would break the
        // checks on unchanged renderers.
        Engine::GameObject& dummy = Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>("Prefabs/Dummy"));
        const CharacterSkinInfo& part = *characters->FindSkinInfo(c.part);
        dummy.GetComponent<CharacterSkinDummy>()->Init(part);
        for (const char* name : {"Head", "Body", "Legs"})
        {
            const Engine::SkinnedMeshRenderer& renderer = Part(dummy, name);
            // Compares text, not pointers. An empty dressed matches no name, so for parts 2 and 4
            // all three renderers take the unchanged branch.
            if (std::string_view(name) == c.dressed)
            {
                EXPECT_EQ(renderer.SharedMesh(), part.Mesh()) << c.part;
                EXPECT_EQ(renderer.GetMaterial(), part.UIMaskedMaterial()) << c.part;
            }
            else
            {
                EXPECT_NE(renderer.SharedMesh(), part.Mesh()) << c.part << " " << name;
                // The template gives its renderers no material, so an untouched one still equals a
                // default Material.
                EXPECT_EQ(renderer.GetMaterial(), Engine::Material{}) << c.part << " " << name;
            }
        }
    }
}

TEST_F(CustomizePreview, PartPreviewTakesAMeshAMaterialAndTheUiPose)
{
    Engine::GameObject& preview = Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>("Prefabs/PartPreview"));
    auto& adapter = *preview.GetComponent<CharacterSkinObjectAdapter>();
    const CharacterSkinInfo& head = *characters->FindSkinInfo(1);
    adapter.SetMesh(head.Mesh());
    adapter.SetMaterial(head.UIMaterial());
    EXPECT_EQ(Part(preview, "Model").SharedMesh(), Engine::Meshes::Find("HumanHead"));
    EXPECT_EQ(Part(preview, "Model").GetMaterial(), head.UIMaterial());

    // Idle has to be confirmed as the starting state; otherwise UiPose below would not prove that
    // SetUiAnimation caused the change.
    game.RunFrames(1);
    auto& animator = *preview.GetComponent<Engine::Animator>();
    EXPECT_TRUE(animator.CurrentStateIs("Idle"));
    adapter.SetUiAnimation();
    game.RunFrames(1);
    EXPECT_TRUE(animator.CurrentStateIs("UiPose"));

    // A template with nothing assigned logs instead of failing.
    Engine::GameObject& bare = Engine::GameObject::Create("Bare");
    auto& unassigned = bare.AddComponent<CharacterSkinObjectAdapter>();
    // Capture starts before the two calls so that both errors are recorded.
    Engine::LogCapture log;
    unassigned.SetUiAnimation();
    unassigned.SetMesh(head.Mesh());
    EXPECT_TRUE(log.Contains("Bare: animator is not set", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Bare: renderer is not set", Engine::LogLevel::Error));
}
