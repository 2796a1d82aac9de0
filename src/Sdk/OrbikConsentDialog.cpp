/*
 * Puts the privacy question to the player and passes the answer to Orbik. Awake either hides the
 * object or wires both buttons to handlers that meet in Answer, which records the choice before it
 * hides the object.
 */
#include "Sdk/OrbikConsentDialog.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "Sdk/Orbik.h"

using namespace Engine;

SPIRE_COMPONENT(OrbikConsentDialog, _acceptButton, _declineButton)

void OrbikConsentDialog::Awake()
{
    if (!Orbik::IsConsentPending())
    {
        GetGameObject().SetActive(false);
        return;
    }
    if (Button* accept = _acceptButton.Get())
        accept->onClick.Add(this, &OrbikConsentDialog::OnAccept);
    if (Button* decline = _declineButton.Get())
        decline->onClick.Add(this, &OrbikConsentDialog::OnDecline);
}

void OrbikConsentDialog::OnDestroy()
{
    // Remove may meet a handler that was never added, because Awake returns before subscribing
    // when no question is pending.
    if (Button* accept = _acceptButton.Get())
        accept->onClick.Remove(this, &OrbikConsentDialog::OnAccept);
    if (Button* decline = _declineButton.Get())
        decline->onClick.Remove(this, &OrbikConsentDialog::OnDecline);
}

void OrbikConsentDialog::OnAccept()
{
    Answer(true);
}

void OrbikConsentDialog::OnDecline()
{
    Answer(false);
}

void OrbikConsentDialog::Answer(bool accepted)
{
    Orbik::AnswerConsent(accepted);
    Log::Info("Privacy consent {}", accepted ? "given" : "declined");
    GetGameObject().SetActive(false);
}
