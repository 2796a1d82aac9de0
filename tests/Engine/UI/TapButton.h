#pragma once

// One button on a canvas, where the tap tests press it: a 400x200 button centred 300 pixels above
// the centre of a 1080x1920 screen (x 340..740, y 1160..1360).

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace UiTest
{

inline constexpr Engine::Vector2 kOnTapButton{540, 1260};

inline Engine::Button& MakeTapButton()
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

} // namespace UiTest
