#pragma once

// Taps through the real input path for the touch and shot tests: a component that steps a
// TouchController every frame and records what it raises, and a canvas with one button.

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Math/Vector3.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Game/TouchController.h"

#include <vector>

namespace TapTesting
{

/// Steps the controller in the frame's Update, as the level controller does, and notes every
/// notification.
class TouchRecorder : public Engine::Component
{
  public:
    void Init(Game::TouchController& touch)
    {
        controller = &touch;
        touch.OnTouchBegin.AddListener([this](Engine::Vector3 p) { begins.push_back(p); });
        touch.OnTouch.AddListener([this](Engine::Vector3 p) { holds.push_back(p); });
        touch.OnTouchEnd.AddListener([this](Engine::Vector3 p) { ends.push_back(p); });
        touch.OnSwiped.AddListener([this](float dx) { swipes.push_back(dx); });
    }
    void Update() override
    {
        if (controller)
            controller->Update();
    }

    Game::TouchController* controller = nullptr;
    std::vector<Engine::Vector3> begins;
    std::vector<Engine::Vector3> holds;
    std::vector<Engine::Vector3> ends;
    std::vector<float> swipes;
};

/// A 400x200 button centred 300 pixels above the centre of a 1080x1920 screen: x 340..740,
/// y 1160..1360.
inline constexpr Engine::Vector2 kOnButton{540, 1260};

inline Engine::Button& MakeButton()
{
    using namespace Engine;
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    GameObject& play = GameObject::Create("Play", &canvasObject.GetTransform());
    auto& rect = play.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 300};
    rect.sizeDelta = {400, 200};
    play.AddComponent<Image>();
    return play.AddComponent<Button>();
}

} // namespace TapTesting
