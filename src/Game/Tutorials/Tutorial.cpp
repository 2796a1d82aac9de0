/*
 * Waits until the camera has gone far enough through this chunk, then freezes the game and shows a
 * message at the target. Update chooses the target check by type and hands a position to Begin,
 * which takes the freeze and subscribes to the message's closing. From there OnMessageClosed
 * records completion and resumes time, while OnDestroy ends the freeze without recording anything.
 */
#include "Game/Tutorials/Tutorial.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Game/CurveProgress.h"
#include "Game/Explosive.h"
#include "Game/PatternController.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "SceneLinks.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/TutorialMessage.h"

namespace Game
{

SPIRE_COMPONENT_EXTENDS(Tutorial, BaseTutorial, startProgress, targetObject)

void Tutorial::Start()
{
    _pattern = GetComponentInParent<PatternController>();
}

void Tutorial::Update()
{
    // Nothing here resets _tutorialStarted, so this component shows its message at most once, even
    // if Update keeps running while time is frozen.
    if (_tutorialStarted || IsTutorialComplete())
        return;
    const PatternController* pattern = _pattern.Get();
    if (!pattern || pattern->isInactivePattern)
        return;
    const CurveProgress* tracker = SceneLinks::CurveProgress.Get();
    // Reaching the threshold exactly is enough: with startProgress 0.5, a reading of 0.49 waits
    // and 0.5 goes on.
    if (!tracker || tracker->InTransition() || tracker->PatternPercent() < startProgress)
        return;

    Engine::GameObject* target = targetObject.Get();
    switch (tutorialType)
    {
        case TutorialType::Explosion: {
            const Explosive* explosive = target ? target->GetComponent<Explosive>() : nullptr;
            // Gone already (shot early, or left out): nothing to point at, and no freeze.
            if (!explosive || explosive->IsDestroyed())
            {
                CompleteTutorial(false);
                return;
            }
            Begin(target->GetTransform().Position(), ExplodeText);
            return;
        }
        case TutorialType::KillEnemy: {
            const auto* ragdoll = target ? target->GetComponent<Ragdoll::KillableRagdoll>() : nullptr;
            if (!ragdoll || ragdoll->IsKilled())
            {
                CompleteTutorial(false);
                return;
            }
            Begin(ragdoll->Center(), ShootText);
            return;
        }
        case TutorialType::Hostage:
            return;
    }
}

void Tutorial::Begin(Engine::Vector3 position, std::string_view text)
{
    StartTutorial();
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    auto* message =
        screens ? dynamic_cast<UI::TutorialMessage*>(screens->Show(UI::UIScreens::TutorialMessage)) : nullptr;
    if (!message)
    {
        // Without its message the tap that resumes the game could never come: do not freeze.
        Engine::Log::Warning("Tutorial '{}': no tutorial message screen; the tutorial is skipped",
                             GetGameObject().Name());
        // StartTutorial has already taken the freeze by now, so true is needed to give the token
        // back.
        CompleteTutorial(true);
        return;
    }
    _message = message;
    message->onClose.Add(this, &Tutorial::OnMessageClosed);
    message->Init(position, text);
}

void Tutorial::OnMessageClosed(UI::BaseScreen*)
{
    _message.Reset();
    CompleteTutorial(true);
}

void Tutorial::OnDestroy()
{
    // A chunk destroyed mid-tutorial must not leave the game frozen; the tutorial itself was not
    // done, so it comes again next time.
    if (UI::BaseScreen* message = _message.Get())
        message->onClose.Remove(this, &Tutorial::OnMessageClosed);
    // After a normal close this does nothing, because CompleteTutorial(true) has already set the
    // token back to -1.
    ReleaseFreeze();
}

} // namespace Game
