/*
 * Keeps at most one start sequence in a file-level pointer that the static methods share.
 * StartLevelAnimation swaps in a new one and plays it; EndGame swaps in null. A sequence that has
 * finished is still held until one of these runs.
 */
#include "Game/StartGame/CustomGameLogic.h"

#include "Engine/Core/GameObject.h"
#include "Game/ModeServicesFabric.h"
#include "Game/StartGame/StartGameAnimation.h"
#include "GlobalSettings.h"

namespace Game::StartGame
{

namespace
{
// Not destroyed at exit: its tweens' pool may be gone by then. EndGame frees it.
StartGameAnimation* animation = nullptr;

void Replace(std::unique_ptr<StartGameAnimation> next)
{
    // The old sequence's destructor kills its tweens, so its pending end callback does not fire.
    // Deleting null is harmless on the first start.
    delete animation;
    animation = next.release();
}
} // namespace

StartGameAnimation* CustomGameLogic::CurrentAnimation()
{
    return animation;
}

void CustomGameLogic::StartLevel(Engine::GameObject* levelBar)
{
    // Only hides the bar; nothing here shows it again.
    if (levelBar && !GlobalSettings::ShowLevelBar)
        levelBar->SetActive(false);
}

void CustomGameLogic::StartLevelAnimation(GameMode mode, std::span<PatternController* const> patterns,
                                          Engine::Transform* cameraParent,
                                          const Configs::LevelFeaturesSettings& levelFeaturesSettings,
                                          float cameraYOffset, std::optional<float> rotateTo,
                                          std::function<void()> onEnded)
{
    Replace(ModeServicesFabric::GetStartGameAnimation(mode, patterns, cameraParent, levelFeaturesSettings,
                                                      cameraYOffset, rotateTo));
    // Played after the swap, so CurrentAnimation already gives the new sequence.
    animation->Play(std::move(onEnded));
}

void CustomGameLogic::PatternOpened(PatternController*)
{
    // Only the place-dynamite logic refills its dynamite here.
}

void CustomGameLogic::EndGame()
{
    Replace(nullptr);
}

} // namespace Game::StartGame
