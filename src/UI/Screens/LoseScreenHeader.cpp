/*
 * Fills in the lost-level headline, then waits in a routine until the animator reaches its idle
 * state and raises HeaderInFinished. Init starts that wait, so listeners should subscribe before
 * calling it. The hostage variant reuses the same path, naming its own state through
 * GetStateToWait and changing texts and shadows after the base Init.
 */
#include "UI/Screens/LoseScreenHeader.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Text.h"
#include "Var.h"

#include <string>

namespace UI::Elements::LoseScreen
{

SPIRE_COMPONENT(BaseLoseScreenHeader, _levelLabel, _failedText, _shadow)
SPIRE_COMPONENT_EXTENDS(LoseScreenHostageHeader, BaseLoseScreenHeader, _hostageDown, _shadowHostage)

void BaseLoseScreenHeader::Awake()
{
    _animator = GetComponent<Engine::Animator>();
}

void BaseLoseScreenHeader::Init()
{
    if (Engine::Text* level = _levelLabel.Get())
        level->SetText("LEVEL " + std::to_string(Var::CurrentLevel()));
    if (Engine::Text* failed = _failedText.Get())
        failed->SetText(_playerKilledText);
    if (Engine::GameObject* shadow = _shadow.Get())
        shadow->SetActive(true);
    _entryFinished = false;
    StartRoutine(WaitForEntry());
}

Engine::Routine BaseLoseScreenHeader::WaitForEntry()
{
    // Stored in a member so the predicate below can reach the name through its handle without
    // capturing a string.
    _stateToWait = GetStateToWait();
    if (!_animator)
    {
        Engine::Log::Error("{}: the lose header has no Animator; its buttons come in at once", GetGameObject().Path());
        FinishEntry();
        co_return;
    }
    // The predicate holds one small handle only: a capture that owns memory would be freed twice
    // by GCC 12's coroutine frames.
    Engine::Ref<BaseLoseScreenHeader> self(this);
    co_await Engine::WaitUntil{[self] {
        // A header whose animator went away must not keep the buttons off the screen.
        const Engine::Animator* a = self ? self->_animator.Get() : nullptr;
        // Layer 0 has to be in the awaited state; a disabled animator would never get there, so it
        // ends the wait too.
        return !a || !a->IsActiveAndEnabled() || a->CurrentStateIs(0, self->_stateToWait);
    }};
    FinishEntry();
}

void BaseLoseScreenHeader::FinishEntry()
{
    // Set before the event, so a listener asking IsEntryFinished gets true.
    _entryFinished = true;
    HeaderInFinished.Invoke();
}

void LoseScreenHostageHeader::Init()
{
    // Has to come first: the base switches _shadow on, and the lines below swap it for the hostage
    // shadow.
    BaseLoseScreenHeader::Init();
    if (Engine::Text* label = _hostageDown.Get())
        label->SetText(_hostageDownText);
    if (Engine::GameObject* shadow = _shadow.Get())
        shadow->SetActive(false);
    if (Engine::GameObject* shadow = _shadowHostage.Get())
        shadow->SetActive(true);
}

} // namespace UI::Elements::LoseScreen
