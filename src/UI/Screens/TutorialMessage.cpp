/*
 * Places a message over a point in the world and closes it on the next release. Init projects the
 * target through the camera onto the canvas, moves the anchor there and then shifts the text to
 * keep it within the canvas. Update only watches for the release.
 */
#include "UI/Screens/TutorialMessage.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "SceneLinks.h"

#include <algorithm>
#include <string>

namespace UI
{

SPIRE_COMPONENT_EXTENDS(TutorialMessage, BaseScreen, tutorialPositionAnchor, tutorialText)

void TutorialMessage::Init(Engine::Vector3 position, std::string_view message)
{
    // Set before anything else, because the width measured further down depends on the words.
    if (Engine::Text* text = tutorialText.Get())
        text->SetText(std::string(message));
    Engine::RectTransform* anchor = tutorialPositionAnchor.Get();
    Engine::Camera* camera = SceneLinks::MainCamera.Get() ? SceneLinks::MainCamera.Get() : Engine::Camera::Main();
    const Engine::Canvas* canvas = SceneLinks::Canvas.Get();
    if (!anchor || !camera || !canvas)
        return;
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(position);
    const Engine::Vector2 size = canvas->Size();
    // The viewport counts from a corner, the anchor from the canvas centre: 0.75 across a canvas
    // 1000 wide gives 750 - 500 = 250.
    anchor->anchoredPosition = {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};

    // The ring stays on the target; the words slide sideways as far as it takes to stay readable.
    Engine::Text* text = tutorialText.Get();
    auto* textRect = text ? text->GetComponent<Engine::RectTransform>() : nullptr;
    if (!textRect)
        return;
    constexpr float kMargin = 24.0f;
    const float halfText = text->PreferredWidth() * 0.5f;
    // On a canvas 1000 wide, text 400 wide may be centred at most 500 - 24 - 200 = 276 from the
    // middle. The floor of 0 keeps the clamp range valid and centres text that is too wide.
    const float limit = std::max(size.x * 0.5f - kMargin - halfText, 0.0f);
    const float centre = std::clamp(anchor->anchoredPosition.x, -limit, limit);
    // Relative to the anchor: with the target at 400 and the limit at 276, the text moves by -124.
    textRect->anchoredPosition.x = centre - anchor->anchoredPosition.x;
}

void TutorialMessage::Update()
{
    if (IsClosing() || IsClosed())
        return;
    // A cancelled touch counts as a release too.
    const bool released =
        Engine::Input::GetMouseButtonUp(0) ||
        (Engine::Input::TouchCount() > 0 && (Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Ended ||
                                             Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Canceled));
    if (released)
        Close();
}

} // namespace UI
