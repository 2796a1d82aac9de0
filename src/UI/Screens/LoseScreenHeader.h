#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"

#include <string>
#include <string_view>

namespace Engine
{
class Animator;
class GameObject;
class Routine;
class Text;
} // namespace Engine

namespace UI::Elements::LoseScreen
{

/// The lose screen's headline for a player who was shot: the level and "FAILED!". It plays its
/// entry animation and raises HeaderInFinished once the animation rests in its idle state, when the
/// screen brings its buttons in.
class BaseLoseScreenHeader : public Engine::Component
{
    SPIRE_COMPONENT_BODY(BaseLoseScreenHeader)

  public:
    static constexpr std::string_view _playerKilledText = "FAILED!";

    Engine::Event<> HeaderInFinished;

    virtual void Init();
    /// The animation state the entry animation ends in.
    virtual std::string GetStateToWait() const { return "PopUpIdle"; }
    bool IsEntryFinished() const { return _entryFinished; }

    void Awake() override;
    bool WantsUpdates() const override { return false; }

  protected:
    Engine::Ref<Engine::Text> _levelLabel;
    Engine::Ref<Engine::Text> _failedText;
    Engine::Ref<Engine::GameObject> _shadow;
    Engine::Ref<Engine::Animator> _animator;

  private:
    Engine::Routine WaitForEntry();
    void FinishEntry();

    std::string _stateToWait;
    bool _entryFinished = false;
};

/// The headline for a level lost because a hostage was killed.
class LoseScreenHostageHeader final : public BaseLoseScreenHeader
{
    SPIRE_COMPONENT_BODY(LoseScreenHostageHeader)

  public:
    static constexpr std::string_view _hostageDownText = "Hostage is down!";

    void Init() override;
    std::string GetStateToWait() const override { return "HostageFailedIdle"; }

  private:
    Engine::Ref<Engine::Text> _hostageDown;
    Engine::Ref<Engine::GameObject> _shadowHostage;
};

} // namespace UI::Elements::LoseScreen
