#include "Game/GameHintCollector.h"

namespace Game
{

void GameHintCollector::ShowHint(GameHintType, Engine::Vector3)
{
    // The captions themselves come with their own scene object.
}

} // namespace Game
