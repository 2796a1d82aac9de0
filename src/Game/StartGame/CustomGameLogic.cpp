#include "Game/StartGame/CustomGameLogic.h"

#include "Engine/Core/GameObject.h"
#include "Game/ModeServicesFabric.h"
#include "Game/StartGame/StartGameAnimation.h"
#include "GlobalSettings.h"

namespace Game::StartGame
{

namespace
{
std::unique_ptr<StartGameAnimation> animation;
} // namespace

StartGameAnimation* CustomGameLogic::CurrentAnimation()
{
    return animation.get();
}

void CustomGameLogic::StartLevel(Engine::GameObject* levelBar)
{
    if (levelBar && !GlobalSettings::ShowLevelBar)
        levelBar->SetActive(false);
}

void CustomGameLogic::StartLevelAnimation(GameMode mode, std::span<PatternController* const> patterns,
                                          Engine::Transform* cameraParent,
                                          const Configs::LevelFeaturesSettings& levelFeaturesSettings,
                                          float cameraYOffset, std::optional<float> rotateTo,
                                          std::function<void()> onEnded)
{
    animation = ModeServicesFabric::GetStartGameAnimation(mode, patterns, cameraParent, levelFeaturesSettings,
                                                           cameraYOffset, rotateTo);
    animation->Play(std::move(onEnded));
}

void CustomGameLogic::PatternOpened(PatternController*)
{
    // Only the place-dynamite logic refills its dynamite here.
}

void CustomGameLogic::EndGame()
{
    animation.reset();
}

} // namespace Game::StartGame
