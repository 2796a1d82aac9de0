/*
 * Fires real bullets at a target and checks which hit clip the audio layer starts for its
 * material. A helper builds each target on the line of fire, and FireAndListen clears the played
 * list, launches a bullet from its prefab and returns the clip names recorded while it crosses the
 * target. The played list and the mixer are shared state, so one is cleared before each shot and
 * the other is reset around each test. The audio manager must exist before a shot for the hit to
 * be heard, and one test leaves it out on purpose.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Bullets/BulletController.h"
#include "Game/HitSurface.h"
#include "Game/IActivatedElement.h"
#include "Game/Layers.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Support/HeadlessGame.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace Game;
using Game::Bullets::BulletController;
using AudioManager = Game::Audio::AudioManager;

namespace
{

// Sets the base class's alive flag directly, so a bare object with a box can stand in for a living
// character without a full character prefab.
class LivingCharacter final : public Ragdoll::KillableRagdoll
{
  public:
    void SetAlive() { _isAlive = true; }
};

/// Real bullets fired along +Z from the origin at one target 3 units away, with the sounds the
/// audio layer started.
class BulletHitSoundTest : public ::testing::Test
{
  protected:
    // The game member is already built when this body runs. The empty scene leaves nothing in the
    // bullet's way except the target a test makes.
    BulletHitSoundTest()
    {
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
        AudioMixer::Reset();
    }
    ~BulletHitSoundTest() override { AudioMixer::Reset(); }

    // A null surface means the wall gets no HitSurface component at all, which is a different case
    // from one tagged with some default material.
    static GameObject& Wall(SurfaceType* surface)
    {
        GameObject& root = GameObject::Create("Wall");
        root.SetLayer(Layers::Hard);
        if (surface)
            root.AddComponent<HitSurface>().SetSurface(*surface);
        // The collider on a child, as on props: the tag above it still counts.
        GameObject& panel = GameObject::Create("Panel", &root.GetTransform());
        panel.SetLayer(Layers::Hard);
        panel.GetTransform().SetPosition({0, 0, 3});
        // The panel is 0.2 thick around z = 3, so its front face is at 2.9, well inside the
        // bullet's path.
        panel.AddComponent<BoxCollider>().SetSize({3, 3, 0.2f});
        return root;
    }

    static GameObject& Glass()
    {
        GameObject& pane = Instantiate(Resources::Load<Prefab>("Prefabs/Destructibles/GlassPane"));
        pane.GetTransform().SetPosition({0, -1.3f, 3});
        // Two passes on purpose: every element is initialised before the first is enabled, so one
        // that relies on another while enabling finds it ready.
        for (IActivatedElement* e : pane.GetComponentsInChildren<IActivatedElement>(true))
            e->Init();
        for (IActivatedElement* e : pane.GetComponentsInChildren<IActivatedElement>(true))
            e->Enable();
        return pane;
    }

    static GameObject& Character()
    {
        GameObject& root = GameObject::Create("Character");
        root.SetLayer(Layers::Enemy);
        root.AddComponent<LivingCharacter>().SetAlive();
        GameObject& body = GameObject::Create("Body", &root.GetTransform());
        body.SetLayer(Layers::Enemy);
        body.GetTransform().SetPosition({0, 0, 3});
        body.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.4f});
        return root;
    }

    /// Fires and returns the names of the clips started while the bullet crossed the target.
    std::vector<std::string> FireAndListen()
    {
        // Drops what earlier shots left in the list, so the result belongs to this bullet alone.
        Engine::Audio::ClearPlayed();
        GameObject& go = Instantiate(Resources::Load<Prefab>("Prefabs/Bullets/Bullet"));
        auto* bullet = go.GetComponent<BulletController>();
        bullet->PrepareSpawn();
        // At 120 units a second and 60 frames a second the bullet covers 2 units a frame. It goes
        // from z = 2 to z = 4 in one step, right over the thin wall, so the hit has to be found
        // along the path and not at the end points.
        bullet->Init({0, 0, 120}, 10.0f);
        game.RunFrames(4); // 8 units: past the target
        std::vector<std::string> clips;
        for (int i = 0; i < Engine::Audio::PlayedCount(); ++i)
            if (const AudioClip* clip = Engine::Audio::Played(i).clip)
                clips.emplace_back(clip->Name());
        return clips;
    }

    Testing::HeadlessGame game;
};

// Each case is checked against the whole list, so a surface that plays its own clip and another
// one as well fails too.
constexpr const char* kHitClips[] = {"BodyHit", "GlassBreak", "MetalPing", "ConcreteThud"};

} // namespace

TEST_F(BulletHitSoundTest, EachSurfaceSoundsOnceAsItsOwnMaterial)
{
    struct Case
    {
        const char* name;
        // A function, not a ready object, so each target is built only when its turn comes and
        // does not stand in front of another.
        GameObject& (*make)();
        const char* clip;
    };
    const Case cases[] = {
        {"character", []() -> GameObject& { return Character(); }, "BodyHit"},
        {"glass pane", []() -> GameObject& { return Glass(); }, "GlassBreak"},
        {"metal-tagged wall",
         []() -> GameObject& {
             SurfaceType metal = SurfaceType::Metal;
             return Wall(&metal);
         },
         "MetalPing"},
        {"untagged wall", []() -> GameObject& { return Wall(nullptr); }, "ConcreteThud"},
    };
    // Nothing in the empty scene provides a manager, so this test creates it.
    AudioManager::Create();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& target = c.make();
        const std::vector<std::string> clips = FireAndListen();
        for (const char* hitClip : kHitClips)
        {
            const auto n = std::count(clips.begin(), clips.end(), hitClip);
            EXPECT_EQ(n, std::string(hitClip) == c.clip ? 1 : 0) << hitClip;
        }
        Destroy(&target);
        // The frame lets the destroyed target leave the scene. Otherwise the next bullet could hit
        // it instead of the new one.
        game.RunFrames(1);
    }
}

TEST_F(BulletHitSoundTest, WithoutAnAudioManagerAHitIsSilent)
{
    ASSERT_EQ(AudioManager::Instance(), nullptr);
    Wall(nullptr);
    // The whole list must be empty, not just the four hit clips.
    EXPECT_TRUE(FireAndListen().empty());
}
