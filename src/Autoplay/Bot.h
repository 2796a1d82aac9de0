#pragma once

#include "Autoplay/BotPolicy.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Engine
{
class Camera;
class GameObject;
} // namespace Engine

namespace Game::Configs
{
class ShootModeConfig;
}

namespace UI
{
class BaseScreen;
}

namespace Autoplay
{

struct BotOptions
{
    /// 0 never shoots, 1 plays as well as the bot can.
    double skill = 0.8;
    BotPolicy policy;
    /// Seeds the bot's own generator (aim error, head or body, hostage checks).
    std::uint32_t seed = 1;
};

/// The built-in player. It looks at what the last frame left (the screens, the people and the
/// barrels in view) and answers with taps queued through Engine::Input, the path a finger takes:
/// the UI's event system presses the buttons, the game's touch controller turns the rest into
/// shots. It never calls game code to act.
class Bot final : public Engine::EngineService
{
  public:
    explicit Bot(BotOptions options);
    ~Bot() override;

    void FrameStart() override;
    int Order() const override { return Engine::ServiceOrder::Autoplay; }

    const BotTuning& Tuning() const { return _tuning; }
    /// Taps queued so far: on buttons, at targets, and elsewhere (tutorials, next floor).
    int ButtonTaps() const { return _buttonTaps; }
    int ShotTaps() const { return _shotTaps; }
    int OtherTaps() const { return _otherTaps; }

  private:
    struct Target;

    bool AnswerScreens(float now);
    void AnswerScreen(UI::BaseScreen& screen, UI::UIScreens type, float now);
    void Fight(float now);
    bool FindTarget(Engine::Camera& camera, Target& out);
    bool Aim(Engine::Camera& camera, const Target& target, Engine::Vector2& tap);
    bool BulletWaySafe(Engine::Camera& camera, Engine::Vector2 pixel, Engine::Vector3 point);
    bool InShootArea(Engine::Vector2 pixel);
    /// A spot with no UI under it (a tap there reaches the game).
    std::optional<Engine::Vector2> FreeSpot();
    /// A spot on the UI where a press fires no shot: a plate that is no button, else the HUD's
    /// corner button.
    std::optional<Engine::Vector2> QuietSpot();
    void Tap(Engine::Vector2 position);
    void SlideOff(Engine::Vector2 from, Engine::Vector2 to);

    BotOptions _options;
    BotTuning _tuning;
    BotRandom _random;

    // The screen being answered, since when, and what was pressed on it.
    Engine::Ref<UI::BaseScreen> _screen;
    float _screenSince = 0.0f;
    float _nextButtonAt = 0.0f;
    std::map<const Engine::GameObject*, int> _pressed;

    // The fight.
    float _nextLookAt = 0.0f;
    float _nextShotAt = 0.0f;
    float _targetsSince = -1.0f;
    float _nextOtherTapAt = 0.0f;
    std::map<const Engine::GameObject*, float> _shotAt;
    // Where each living enemy was at the last look (game time), to lead the ones that walk.
    struct Sighting
    {
        Engine::Vector3 position{};
        float gameTime = 0.0f;
        Engine::Vector3 velocity{};
    };
    std::map<const Engine::GameObject*, Sighting> _sightings;
    std::shared_ptr<const Game::Configs::ShootModeConfig> _shootMode;
    bool _shootModeLoaded = false;

    // The later steps of a held press: moves, then the lift.
    struct GestureStep
    {
        int frame = 0;
        int handle = 0;
        Engine::Vector2 position{};
        bool lift = false;
    };
    std::vector<GestureStep> _gestures;
    int _lastHandle = 0;

    int _buttonTaps = 0;
    int _shotTaps = 0;
    int _otherTaps = 0;
};

} // namespace Autoplay
