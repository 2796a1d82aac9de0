/*
 * Starts endless looping tweens on two kinds of tutorial prompt and kills them when the prompt is
 * destroyed.
 */
#include "UI/Elements/TutorialTextScript.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tweens.h"

namespace UI::Elements
{

SPIRE_COMPONENT(TutorialTextScript)
SPIRE_COMPONENT(TapToStartScript)

namespace
{
// The prompts keep moving while a tutorial has the game frozen.
void Forever(Engine::Tween tween)
{
    // A loop count of -1 never ends by itself, which is why each OnDestroy has to kill the tweens.
    tween.SetEase(Engine::Ease::InOutSine).SetLoops(-1, Engine::LoopType::Yoyo).SetIgnoreTimeScale();
}
} // namespace

void TutorialTextScript::Start()
{
    Engine::Transform& t = GetTransform();
    Forever(Engine::Tweens::LocalMoveY(t, 145.0f, 0.5f));
    Forever(Engine::Tweens::Scale(t, 0.95f, 0.5f));
}

void TutorialTextScript::OnDestroy()
{
    // Kills by target, so the move and the scale tween both stop without stored handles.
    Engine::Tweens::Kill(&GetTransform());
}

void TapToStartScript::Start()
{
    Forever(Engine::Tweens::Scale(GetTransform(), 0.9f, 0.4f));
}

void TapToStartScript::OnDestroy()
{
    Engine::Tweens::Kill(&GetTransform());
}

} // namespace UI::Elements
