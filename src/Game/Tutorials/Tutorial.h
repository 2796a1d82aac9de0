#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/Tutorials/BaseTutorial.h"

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace UI
{
class BaseScreen;
}

namespace Game
{

class PatternController;

/// Freezes the game and points at `targetObject` (an enemy or an explosive) once the camera's
/// progress through the chunk reaches `startProgress`; the tap that closes the message resumes it.
class Tutorial final : public BaseTutorial
{
    SPIRE_COMPONENT_BODY(Tutorial)

  public:
    static constexpr std::string_view ShootText = "TAP TO SHOOT";
    static constexpr std::string_view ExplodeText = "TAP TO EXPLODE";

    float startProgress = 0.0f;
    Engine::Ref<Engine::GameObject> targetObject;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Begin(Engine::Vector3 position, std::string_view text);
    void OnMessageClosed(UI::BaseScreen* screen);

    Engine::Ref<PatternController> _pattern;
    Engine::Ref<UI::BaseScreen> _message;
};

} // namespace Game
