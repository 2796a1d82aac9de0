#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"

#include <memory>
#include <string>

namespace Engine
{
class Animator;
class Button;
class GameObject;
class Prefab;
} // namespace Engine

namespace UI::Elements
{

/// A button that plays a rewarded video. Shows whether a video is ready (checked every
/// `_updateFrequency` real seconds, so it keeps up while the game is paused) and raises
/// VideoWatched(true) only when the video was watched to the end.
class SimpleRewardedButtonHandler final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(SimpleRewardedButtonHandler)

  public:
    static constexpr const char* NormalIsPumpParameter = "normal_is_pump";
    static constexpr const char* _noAdsText = "no ads";

    Engine::Event<bool> VideoWatched;

    void Init(const std::string& adPlace);
    void SetShouldPump(bool pump);
    /// Shows the watch or the loading marker for the availability last checked.
    void UpdateState();
    Engine::Button* Button() const;
    bool IsCanShowReward() const { return _isCanShowReward; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnButtonClick();
    void OnWatchVideoClosed(bool success);

    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::GameObject> _watchAdObject;
    Engine::Ref<Engine::GameObject> _watchAdLoadingObject;
    float _updateFrequency = 1.0f;
    bool _shouldPump = true;
    std::shared_ptr<const Engine::Prefab> _adsNotAvailableText;
    std::string _adPlace;
    float _updateTimer = 0.0f;
    bool _isCanShowReward = false;
    bool _listening = false;
};

} // namespace UI::Elements
