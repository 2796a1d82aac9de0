#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class Button;
}

/// The SDK's privacy-consent question. Present in the loading scene; it hides itself at once unless
/// the question is pending, and hides itself again once the player answers.
class OrbikConsentDialog final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(OrbikConsentDialog)

  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnAccept();
    void OnDecline();
    void Answer(bool accepted);

    Engine::Ref<Engine::Button> _acceptButton;
    Engine::Ref<Engine::Button> _declineButton;
};
