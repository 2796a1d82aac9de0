/*
 * Passes a hint on to the caption pool of the scene's canvas. Canvas and camera are looked up anew
 * on each call, so no pointer outlives its scene.
 */
#include "Game/GameHintCollector.h"

#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Game/Hints/HintCaptions.h"
#include "SceneLinks.h"

namespace Game
{

void GameHintCollector::ShowHint(GameHintType hintType, Engine::Vector3 worldPosition)
{
    Engine::Canvas* canvas = SceneLinks::Canvas.Get();
    if (!canvas)
        return;
    const Engine::Camera* camera = SceneLinks::MainCamera.Get();
    if (!camera)
        camera = Engine::Camera::Main();
    Hints::HintCaptions::For(*canvas).Show(hintType, worldPosition, camera);
}

} // namespace Game
