#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class Button;
class GameObject;
class Text;
} // namespace Engine

/// What the SDK draws over the game: the banner strip, interstitials, rewarded videos (with a close
/// button) and the rating prompt. Survives scene loads; follows Orbik's state every frame.
class OrbikOverlay final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(OrbikOverlay)

  public:
    static constexpr const char* PrefabPath = "Prefabs/Sdk/OrbikOverlay";

    /// Creates the overlay once per run (kept across scene loads); null when its template is broken.
    static OrbikOverlay* Ensure();
    /// A new run may bring a mended template: try again.
    static void Forget();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnClose();
    void Refresh();

    Engine::Ref<Engine::GameObject> _banner;
    Engine::Ref<Engine::GameObject> _interstitial;
    Engine::Ref<Engine::GameObject> _rewarded;
    Engine::Ref<Engine::GameObject> _ratePopup;
    Engine::Ref<Engine::Text> _countdown;
    Engine::Ref<Engine::Text> _rewardedCountdown;
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<Engine::Button> _rateCloseButton;
    int _shownSeconds = -1;
};
