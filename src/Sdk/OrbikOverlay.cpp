/*
 * Mirrors Orbik's advert state onto a prefab instance that outlives scene changes. Ensure creates
 * the instance and remembers a failure until Forget clears it. Refresh then polls Orbik and
 * toggles the panels, while both close buttons lead back into Orbik::CloseOverlay. Orbik owns the
 * state; the component itself remembers only the last countdown value.
 */
#include "Sdk/OrbikOverlay.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Sdk/Orbik.h"
#include "Utils/HierarchyUtils.h"

#include <cmath>

using namespace Engine;

SPIRE_COMPONENT(OrbikOverlay, _banner, _interstitial, _rewarded, _ratePopup, _countdown, _rewardedCountdown,
                _closeButton, _rateCloseButton)

namespace
{
Ref<OrbikOverlay> g_overlay;
bool g_broken = false;

} // namespace

OrbikOverlay* OrbikOverlay::Ensure()
{
    if (OrbikOverlay* existing = g_overlay.Get())
        return existing;
    // One failed attempt is enough: without this flag each later call would load the prefab and
    // log the error again.
    if (g_broken)
        return nullptr;
    try
    {
        GameObject& go = Instantiate(Resources::Load<Prefab>(PrefabPath));
        SceneManager::DontDestroyOnLoad(go);
        g_overlay = go.GetComponent<OrbikOverlay>();
        if (!g_overlay)
            Log::Error("{} has no OrbikOverlay component; adverts are not drawn", PrefabPath);
    }
    catch (const std::exception& e)
    {
        Log::Error("{}; adverts are not drawn", e.what());
    }
    // Covers both failures, an exception and a prefab without the component, since each leaves
    // g_overlay empty.
    g_broken = !g_overlay;
    return g_overlay.Get();
}

void OrbikOverlay::Forget()
{
    g_overlay = nullptr;
    g_broken = false;
}

void OrbikOverlay::Awake()
{
    if (Button* close = _closeButton.Get())
        close->onClick.Add(this, &OrbikOverlay::OnClose);
    if (Button* close = _rateCloseButton.Get())
        close->onClick.Add(this, &OrbikOverlay::OnClose);
    Refresh();
}

void OrbikOverlay::OnDestroy()
{
    if (Button* close = _closeButton.Get())
        close->onClick.Remove(this, &OrbikOverlay::OnClose);
    if (Button* close = _rateCloseButton.Get())
        close->onClick.Remove(this, &OrbikOverlay::OnClose);
}

void OrbikOverlay::LateUpdate()
{
    Refresh();
}

void OrbikOverlay::OnClose()
{
    Orbik::CloseOverlay();
    // Updates the panels at once instead of waiting for the next LateUpdate.
    Refresh();
}

void OrbikOverlay::Refresh()
{
    const Orbik::Overlay overlay = Orbik::CurrentOverlay();
    HierarchyUtils::SetActive(_banner, Orbik::IsBannerShown());
    HierarchyUtils::SetActive(_interstitial, overlay == Orbik::Overlay::Interstitial);
    HierarchyUtils::SetActive(_rewarded, overlay == Orbik::Overlay::Rewarded);
    HierarchyUtils::SetActive(_ratePopup, overlay == Orbik::Overlay::RatePopup);
    // Rounded up, so 2.3 seconds left reads 3, and 0 appears only when no time remains.
    const int seconds = static_cast<int>(std::ceil(Orbik::OverlaySecondsLeft()));
    // _shownSeconds starts at -1, so the first pass writes the labels even with 0 seconds left.
    if (seconds == _shownSeconds)
        return;
    // Rebuilt only when the shown second changes, not every frame.
    _shownSeconds = seconds;
    const std::string text = std::to_string(std::max(seconds, 0));
    if (Text* countdown = _countdown.Get())
        countdown->SetText(text);
    if (Text* countdown = _rewardedCountdown.Get())
        countdown->SetText(text);
}
