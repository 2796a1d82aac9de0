#pragma once

#include "Engine/Core/Object.h"
#include "Game/Tutorials/BaseTutorial.h"

namespace Engine
{
class GameObject;
}

namespace Game
{

class PatternController;

/// Freezes the game and points at `targetObject` (an enemy or an explosive) once the camera's
/// progress through the chunk reaches `startProgress`.
class Tutorial final : public BaseTutorial
{
    SPIRE_COMPONENT_BODY(Tutorial)

  public:
    float startProgress = 0.0f;
    Engine::Ref<Engine::GameObject> targetObject;

  private:
    Engine::Ref<PatternController> _pattern;
};

} // namespace Game
