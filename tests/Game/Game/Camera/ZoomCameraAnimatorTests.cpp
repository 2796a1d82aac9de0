// The zoom over stretches of a chunk: in, and back out to exactly the field of view it had.
#include "Engine/Render/Camera.h"
#include "Game/Camera/KillCameraAnimator.h"
#include "Game/Camera/ZoomCameraAnimator.h"
#include "KillCameraFixture.h"

#include <gtest/gtest.h>

using Game::Camera::KillCameraAnimator;
using Game::Camera::ZoomCameraAnimator;

namespace
{
using ZoomCamera = Testing::KillCameraStage;
} // namespace

TEST_F(ZoomCamera, ZoomsInAndBackOutToExactlyTheFieldOfViewItHad)
{
    // Created twice on purpose: a repeated call must not upset the zoom, which still has to land
    // on exactly 57.
    ZoomCameraAnimator::Create();
    ZoomCameraAnimator::Create();
    ASSERT_NE(ZoomCameraAnimator::Find(), nullptr);

    ZoomCameraAnimator::SetZoom(true);
    game.RunSeconds(1.0);
    EXPECT_LT(camera.FieldOfView(), 57.0f * 0.9f);
    ZoomCameraAnimator::SetZoom(false);
    game.RunSeconds(1.0);
    EXPECT_EQ(camera.FieldOfView(), 57.0f);

    // Turned back halfway in, many times over.
    for (int i = 0; i < 5; ++i)
    {
        // Seven frames in against three out, so a round may begin part zoomed. If that view were
        // taken as the new base, the last check would end below 57.
        ZoomCameraAnimator::SetZoom(true);
        game.RunFrames(7);
        ZoomCameraAnimator::SetZoom(false);
        game.RunFrames(3);
    }
    game.RunSeconds(1.0);
    EXPECT_EQ(camera.FieldOfView(), 57.0f);
    EXPECT_FALSE(ZoomCameraAnimator::Find()->Zoomed());
}

TEST_F(ZoomCamera, HoldsStillWhileAKillCameraHasTheCamera)
{
    // No Create here: asking for the zoom has to be enough.
    ZoomCameraAnimator::SetZoom(true);
    KillCameraAnimator::SetIsAnimation(true);
    game.RunSeconds(1.0);
    EXPECT_EQ(camera.FieldOfView(), 57.0f);
    KillCameraAnimator::SetIsAnimation(false);
    // The zoom is not asked for again. The request made before the kill camera must have been kept
    // and carried out now.
    game.RunSeconds(1.0);
    EXPECT_LT(camera.FieldOfView(), 57.0f * 0.9f);
}
