#pragma once

// Taps through the real input path for the touch and shot tests: a component that steps a
// TouchController every frame and records what it raises, and a canvas with one button.

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Math/Vector3.h"
#include "Engine/UI/TapButton.h"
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

using UiTest::MakeTapButton;
inline constexpr Engine::Vector2 kOnButton = UiTest::kOnTapButton;

} // namespace TapTesting
