// The camera demo: the follow camera rides the last head shot in, the captions parade, and the
// scene starts over with nothing left playing.
#include "Demos/CameraDemoController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/Camera.h"
#include "Game/Camera/KillEnemyCameraAnimator.h"
#include "Game/Camera/ZoomCameraAnimator.h"
#include "Game/Hints/HintCaptions.h"
#include "Game/Pool/PoolManager.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>

using Game::Camera::KillEnemyCameraAnimator;

namespace
{
class CameraDemo : public ::testing::Test
{
  protected:
    // The game is dropped by hand because members are destroyed only after this body has run: the
    // scene must be gone before the pool config it used is cleared.
    ~CameraDemo() override
    {
        _game.reset();
        Game::Pool::PoolManager::SetPoolConfig(nullptr);
    }
    std::unique_ptr<Testing::HeadlessGame> _game = std::make_unique<Testing::HeadlessGame>();
};
} // namespace

TEST_F(CameraDemo, TheLastHeadShotIsRiddenInThenTheCaptionsShowAndTheLoopStartsClean)
{
    Testing::HeadlessGame& game = *_game;
    ASSERT_TRUE(game.LoadScene("Scenes/CameraDemo"));
    game.RunFrames(2);
    Engine::Camera* camera = SceneLinks::MainCamera.Get();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(SceneLinks::Canvas.Get(), nullptr);
    // Read before the first shot and compared exactly after the ride, so the animator has to put
    // back the very same value, not one close to it.
    const float fieldOfView = camera->FieldOfView();

    ASSERT_TRUE(game.RunUntil([] { return KillEnemyCameraAnimator::IsAnimation(); }, 4.0))
        << "the third shot is the chunk's last kill, a head shot";
    // Waiting for the start and then for the end proves the ride ran; checking only for the end
    // would pass at once, before any shot.
    ASSERT_TRUE(game.RunUntil([] { return !KillEnemyCameraAnimator::IsAnimation(); }, 3.0));
    EXPECT_EQ(camera->FieldOfView(), fieldOfView);

    ASSERT_TRUE(game.RunUntil(
        [] {
            // Looked up afresh on each poll, since there may be no captions yet; null just means
            // keep waiting.
            const Game::Hints::HintCaptions* captions = Game::Hints::HintCaptions::Find();
            return captions && captions->VisibleCount() >= 4;
        },
        5.0));
    const Game::Camera::ZoomCameraAnimator* zoom = Game::Camera::ZoomCameraAnimator::Find();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->Zoomed());

    // The id of the first root object stands for this load of the scene: a reload builds new
    // objects, so a different id there shows that the scene has started over.
    const int firstId = Engine::SceneManager::ActiveScene().GetRootGameObjects().front()->InstanceId();
    ASSERT_TRUE(game.RunUntil(
        [&] { return Engine::SceneManager::ActiveScene().GetRootGameObjects().front()->InstanceId() != firstId; }, 6.0))
        << "the demo loads itself again";
    EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation());
    EXPECT_EQ(Game::Hints::HintCaptions::Find(), nullptr);
    ASSERT_TRUE(game.RunUntil([] { return KillEnemyCameraAnimator::IsAnimation(); }, 4.0))
        << "and plays again: no window is carried over from the last round";
}
