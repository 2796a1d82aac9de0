#include "Autoplay/Bot.h"

#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Camera/KillCameraAnimator.h"
#include "Game/Camera/KillEnemyCameraAnimator.h"
#include "Game/Configs/GunType.h"
#include "Game/Configs/ShootModeConfig.h"
#include "Game/Enemy.h"
#include "Game/Explosive.h"
#include "Game/Hostage.h"
#include "Game/Layers.h"
#include "Game/ShootLogic.h"
#include "Game/Shooters/WeaponData.h"
#include "Game/WeaponHolder.h"
#include "SceneLinks.h"
#include "UI/BaseScreen.h"
#include "UI/Elements/ButtonNoThanks.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/GameScreen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Autoplay
{
namespace
{
using Engine::Vector2;
using Engine::Vector3;

// At most this many presses of one button on one screen: an advert that fails, a weapon the
// coins do not reach, and the bot moves on to its next choice.
constexpr int kMostPressesOfAButton = 2;
// Real seconds between two presses on screens, whatever the skill: the screens animate in.
constexpr float kButtonInterval = 0.6f;
// The bot looks at the fight this often (real seconds).
constexpr float kLookInterval = 0.1f;
// A target shot at is left alone this long (real seconds) while the bullet is on its way.
constexpr float kShotSettleSeconds = 0.6f;
// Tuning is said for a 540-pixel-wide screen.
constexpr float kReferenceWidth = 540.0f;

Engine::Camera* FightCamera()
{
    if (Engine::Camera* camera = SceneLinks::MainCamera.Get())
        return camera;
    return Engine::Camera::Main();
}

bool IsNoThanks(const Engine::GameObject& go)
{
    for (const Engine::GameObject* at = &go; at; at = at->ParentObject())
        if (at->GetComponent<UI::Elements::ButtonNoThanks>())
            return true;
    return false;
}

// Whether a press at `pixel` reaches `button` (nothing drawn over it takes the press).
bool PressLands(const Engine::Button& button, Vector2 pixel)
{
    const Engine::Graphic* hit = Engine::EventSystem::Raycast(pixel);
    for (const Engine::GameObject* at = hit ? &hit->GetGameObject() : nullptr; at; at = at->ParentObject())
        if (at == &button.GetGameObject())
            return true;
    return false;
}

bool OnScreen(Vector3 screen)
{
    return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
           screen.x < static_cast<float>(Engine::Screen::Width()) &&
           screen.y < static_cast<float>(Engine::Screen::Height());
}

// Nothing hard between the camera and the point.
bool InSight(Vector3 from, Vector3 to)
{
    const Vector3 d = to - from;
    const float distance = d.Magnitude();
    if (distance < 1e-3f)
        return true;
    return !Engine::Physics::Raycast(from, d / distance, std::max(distance - 0.15f, 0.0f),
                                     Game::LayerMaskCustom::HardAll, Engine::QueryTriggerInteraction::Ignore);
}

template <class T> std::vector<T*> AllInScene()
{
    std::vector<T*> out;
    for (const Engine::GameObject* root : Engine::SceneManager::ActiveScene().GetRootGameObjects())
        root->GetComponentsInChildren(out);
    return out;
}

Vector3 ColliderCentre(const Engine::Collider* collider, Vector3 fallback)
{
    return collider && collider->Enabled() ? collider->Bounds().center : fallback;
}
} // namespace

struct Bot::Target
{
    Game::Enemy* enemy = nullptr;
    Game::Explosive* explosive = nullptr;
    float distance = 0.0f;
};

Bot::Bot(BotOptions options)
    : _options(std::move(options)), _tuning(BotTuning::ForSkill(_options.skill)), _random(_options.seed)
{
    if (_tuning.shoots)
        Engine::Log::Info(
            "Autoplay: skill {:.2f} (reaction {:.2f} s, aim error {:.0f} px, head shots {:.0f} %, {:.1f} "
            "taps a second{}{}); {}; seed {}",
            _options.skill, _tuning.reactionSeconds, _tuning.aimErrorPixels, _tuning.headShotChance * 100.0f,
            _tuning.tapsPerSecond, _tuning.usesExplosives ? ", barrels next to enemies" : "",
            _tuning.hostageCare >= 1.0f ? ", never a hostage" : "", _options.policy.Describe(), _options.seed);
    else
        Engine::Log::Info("Autoplay: skill 0, the bot never shoots; {}; seed {}", _options.policy.Describe(),
                          _options.seed);
}

Bot::~Bot()
{
    Engine::Log::Info("Autoplay: {} button press(es), {} shot(s), {} other tap(s)", _buttonTaps, _shotTaps, _otherTaps);
}

void Bot::Tap(Vector2 position)
{
    Engine::Input::InjectTap(position);
}

void Bot::SlideOff(Vector2 from, Vector2 to)
{
    // A finger that slides off a button before lifting: the button is not clicked, and the game,
    // which never saw the touch begin (it began on the UI), fires nothing.
    const int frame = Engine::Time::FrameCount();
    const int handle = ++_lastHandle;
    Engine::Input::InjectTouchDown(handle, from);
    _gestures.push_back({frame + 2, handle, to, false});
    _gestures.push_back({frame + 3, handle, to, true});
}

void Bot::FrameStart()
{
    const int frame = Engine::Time::FrameCount() + 1; // the frame these events take effect in
    for (auto it = _gestures.begin(); it != _gestures.end();)
    {
        if (it->frame > frame)
        {
            ++it;
            continue;
        }
        if (it->lift)
            Engine::Input::InjectTouchUp(it->handle, it->position);
        else
            Engine::Input::InjectTouchMove(it->handle, it->position);
        it = _gestures.erase(it);
    }
    if (!_gestures.empty())
        return; // one gesture at a time
    const float now = Engine::Time::RealTime();
    if (AnswerScreens(now))
        return;
    Fight(now);
}

bool Bot::AnswerScreens(float now)
{
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    if (!screens)
        return false;
    for (UI::UIScreens type : BotPolicy::HandledScreens())
    {
        UI::BaseScreen* screen = screens->TryGetScreen(type);
        if (!screen || screen->IsClosing() || screen->IsClosed() || !screen->GetGameObject().ActiveInHierarchy())
            continue;
        AnswerScreen(*screen, type, now);
        return true;
    }
    _screen.Reset();
    return false;
}

void Bot::AnswerScreen(UI::BaseScreen& screen, UI::UIScreens type, float now)
{
    if (_screen.Get() != &screen)
    {
        _screen = &screen;
        _screenSince = now;
        _pressed.clear();
        _nextButtonAt = now + std::max(_tuning.reactionSeconds, 0.3f);
    }
    if (now < _nextButtonAt)
        return;
    const std::vector<Engine::Button*> buttons = screen.GetGameObject().GetComponentsInChildren<Engine::Button>();
    for (const ButtonChoice& choice : _options.policy.ButtonsFor(type))
    {
        if (now - _screenSince < choice.patienceSeconds)
            continue;
        for (Engine::Button* button : buttons)
        {
            const Engine::GameObject& go = button->GetGameObject();
            const bool named = choice.name == "NoThanks" ? IsNoThanks(go) : go.Name() == choice.name;
            if (!named || !button->IsInteractable() || _pressed[&go] >= kMostPressesOfAButton)
                continue;
            const auto* rect = button->GetComponent<Engine::RectTransform>();
            if (!rect)
                continue;
            const Engine::Rect area = rect->ScreenRect();
            const Vector2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
            if (!PressLands(*button, centre))
                continue;
            ++_pressed[&go];
            ++_buttonTaps;
            _nextButtonAt = now + kButtonInterval;
            Engine::Log::Info("Autoplay: {}: {}", screen.GetGameObject().Name(), go.Name());
            Tap(centre);
            return;
        }
    }
}

bool Bot::InShootArea(Vector2 pixel)
{
    if (!_shootModeLoaded)
    {
        _shootModeLoaded = true;
        try
        {
            _shootMode =
                Engine::Resources::Load<Game::Configs::ShootModeConfig>(Game::Configs::ShootModeConfig::ResourcePath);
        }
        catch (const std::exception& e)
        {
            Engine::Log::Warning("Autoplay: {}; taps anywhere count as aimed", e.what());
        }
    }
    if (!_shootMode)
        return true;
    // The game's own reading of the tap area (ShootLogic): extents from the centre, in widths.
    const Engine::Vector4 r = _shootMode->ScreenShootRect();
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    return pixel.x >= w * 0.5f - r.x * w && pixel.x <= w * 0.5f + r.y * w && pixel.y >= h * 0.5f - r.z * w &&
           pixel.y <= h * 0.5f + r.w * w;
}

std::optional<Vector2> Bot::FreeSpot()
{
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    const Vector2 spots[] = {
        {w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.2f}, {w * 0.5f, h * 0.8f}, {w * 0.2f, h * 0.5f}, {w * 0.8f, h * 0.5f}};
    for (Vector2 spot : spots)
        if (!Engine::EventSystem::IsPointerOverUi(spot))
            return spot;
    return std::nullopt;
}

std::optional<Vector2> Bot::QuietSpot()
{
    // Rows from the top down, so the HUD's plates come first.
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 9; ++column)
        {
            const Vector2 spot{w * (static_cast<float>(column) + 0.5f) / 9.0f,
                               h * (1.0f - (static_cast<float>(row) + 0.5f) / 24.0f)};
            const Engine::Graphic* hit = Engine::EventSystem::Raycast(spot);
            if (hit && !hit->GetComponentInParent<Engine::Button>())
                return spot;
        }
    // No plate takes presses: the HUD's corner button does (the finger slides off it).
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    UI::BaseScreen* bar = screens ? screens->TryGetScreen(UI::UIScreens::LevelBar) : nullptr;
    if (!bar)
        return std::nullopt;
    for (const Engine::Button* button : bar->GetGameObject().GetComponentsInChildren<Engine::Button>())
        if (const auto* rect = button->GetComponent<Engine::RectTransform>(); rect && button->IsInteractable())
        {
            const Engine::Rect area = rect->ScreenRect();
            const Vector2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
            if (PressLands(*button, centre))
                return centre;
        }
    return std::nullopt;
}

void Bot::Fight(float now)
{
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    if (!screens)
        return;
    // The game refuses taps while a kill camera rides a bullet.
    if (Game::Camera::KillEnemyCameraAnimator::IsAnimation() || Game::Camera::KillCameraAnimator::IsAnimation())
        return;
    // A floor cleared that waits for a tap to go on.
    if (auto* hud = dynamic_cast<UI::GameScreen*>(screens->TryGetScreen(UI::UIScreens::GameScreen));
        hud && hud->IsTapToNextFloorShown())
    {
        if (now >= _nextOtherTapAt)
            if (std::optional<Vector2> spot = FreeSpot())
            {
                _nextOtherTapAt = now + std::max(_tuning.reactionSeconds, 0.3f);
                ++_otherTaps;
                Tap(*spot);
            }
        return;
    }
    // A bot that never shoots still reads the tutorial: its message closes when a finger lifts,
    // and one that came down on the HUD is no shot (the game sees no touch that begins on its UI).
    if (!_tuning.shoots)
    {
        if (screens->IsScreenShown(UI::UIScreens::TutorialMessage) && now >= _nextOtherTapAt)
            if (std::optional<Vector2> spot = QuietSpot())
            {
                _nextOtherTapAt = now + 1.0f;
                ++_otherTaps;
                const Vector2 away{static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                   static_cast<float>(Engine::Screen::Height()) * 0.5f};
                Engine::Log::Info("Autoplay: TutorialMessage: a finger on the HUD at ({:.0f}, {:.0f}) slides off",
                                  spot->x, spot->y);
                SlideOff(*spot, away);
            }
        return;
    }
    if (now < _nextLookAt || now < _nextShotAt)
        return;
    _nextLookAt = now + kLookInterval;
    Engine::Camera* camera = FightCamera();
    if (!camera)
        return;
    Target target;
    if (!FindTarget(*camera, target))
    {
        _targetsSince = -1.0f;
        return;
    }
    // Something new to shoot at: the bot takes its reaction time to see it.
    if (_targetsSince < 0.0f)
        _targetsSince = now;
    if (now - _targetsSince < _tuning.reactionSeconds)
        return;
    const Engine::GameObject& aimedAt =
        target.enemy ? target.enemy->GetGameObject() : target.explosive->GetGameObject();
    // Shot at, or with a hostage in the way: another target gets the next look.
    _shotAt[&aimedAt] = now;
    Vector2 tap;
    if (!Aim(*camera, target, tap))
        return;
    _nextShotAt = now + 1.0f / std::max(_tuning.tapsPerSecond, 0.1f);
    ++_shotTaps;
    Tap(tap);
}

bool Bot::FindTarget(Engine::Camera& camera, Target& out)
{
    const float now = Engine::Time::RealTime();
    for (auto it = _shotAt.begin(); it != _shotAt.end();)
        it = now - it->second > kShotSettleSeconds ? _shotAt.erase(it) : std::next(it);
    const Vector3 eye = camera.GetTransform().Position();
    auto visible = [&](Vector3 point, float& distance) {
        distance = (point - eye).Magnitude();
        if (distance > Game::ShootLogic::MaxShootDistance)
            return false;
        const Vector3 s = camera.WorldToScreenPoint(point);
        return OnScreen(s) && InShootArea({s.x, s.y}) && InSight(eye, point);
    };

    const std::vector<Game::Enemy*> enemies = AllInScene<Game::Enemy>();
    const std::vector<Game::Hostage*> hostages = AllInScene<Game::Hostage>();
    const float gameTime = Engine::Time::GameTime();
    std::map<const Engine::GameObject*, Sighting> sightings;
    for (const Game::Enemy* enemy : enemies)
    {
        if (!enemy->IsAlive())
            continue;
        Sighting seen{enemy->Center(), gameTime, {}};
        if (auto last = _sightings.find(&enemy->GetGameObject()); last != _sightings.end())
        {
            const float dt = gameTime - last->second.gameTime;
            seen.velocity = dt > 1e-3f && dt < 0.5f ? (seen.position - last->second.position) / dt
                            : dt <= 1e-3f           ? last->second.velocity
                                                    : Vector3::Zero();
            if (dt <= 1e-3f)
                seen = last->second; // the game stood still: keep the last reading
        }
        sightings[&enemy->GetGameObject()] = seen;
    }
    _sightings = std::move(sightings);
    bool found = false;
    bool foundAggressive = false;
    for (Game::Enemy* enemy : enemies)
    {
        if (!enemy->IsAlive() || _shotAt.contains(&enemy->GetGameObject()))
            continue;
        float distance = 0.0f;
        if (!visible(ColliderCentre(enemy->BodyCollider(), enemy->Center()), distance) &&
            !visible(ColliderCentre(enemy->HeadCollider(), enemy->Center()), distance))
            continue;
        // One about to fire comes first, then the nearest.
        const bool aggressive = enemy->ExclamationMark() != nullptr && !enemy->HasFired();
        if (!found || (aggressive && !foundAggressive) || (aggressive == foundAggressive && distance < out.distance))
        {
            out = Target{enemy, nullptr, distance};
            found = true;
            foundAggressive = aggressive;
        }
    }
    if (!found || !_tuning.usesExplosives)
        return found;

    // A barrel worth more than one bullet: two enemies or more in its blast and no hostage.
    int bestCaught = 1;
    for (Game::Explosive* explosive : AllInScene<Game::Explosive>())
    {
        if (explosive->IsDestroyed() || _shotAt.contains(&explosive->GetGameObject()))
            continue;
        const Vector3 centre = explosive->GetCenter();
        const float radius = explosive->ExplosionRadius();
        bool hostageNear = false;
        for (const Game::Hostage* hostage : hostages)
            hostageNear =
                hostageNear || (hostage->IsAlive() && (hostage->Center() - centre).Magnitude() < radius * 1.2f);
        if (hostageNear)
            continue;
        int caught = 0;
        for (const Game::Enemy* enemy : enemies)
            caught += enemy->IsAlive() && (enemy->Center() - centre).Magnitude() < radius * 0.8f ? 1 : 0;
        float distance = 0.0f;
        if (caught > bestCaught && visible(centre, distance))
        {
            bestCaught = caught;
            out = Target{nullptr, explosive, distance};
        }
    }
    return true;
}

bool Bot::BulletWaySafe(Engine::Camera& camera, Vector2 pixel, Vector3 point)
{
    // A bullet goes through people until it meets a wall: no hostage may stand on the line from
    // the muzzle through the target, nor a barrel whose blast would reach one. The tap's own ray
    // is checked up to the target, for the aim assist takes the first barrel under it.
    const Vector3 eye = camera.GetTransform().Position();
    Vector3 muzzle = eye;
    bool spreads = false;
    if (const Game::WeaponHolder* holder = SceneLinks::WeaponHolder.Get())
    {
        if (const Game::Shooters::WeaponData* weapon = holder->CurrentWeapon())
            muzzle = weapon->ShootPoint().Position();
        spreads = holder->WeaponType() == Game::Configs::GunType::Shotgun;
    }
    const std::vector<Game::Hostage*> hostages = AllInScene<Game::Hostage>();
    // `stopAtTarget`: only up to the target (the tap's ray), else on to the first wall (a bullet).
    auto lineSafe = [&](Vector3 from, Vector3 through, bool stopAtTarget) {
        const Vector3 way = through - from;
        if (way.SqrMagnitude() < 1e-6f)
            return true;
        const Engine::Ray ray(from, way.Normalized());
        float reach = stopAtTarget ? way.Magnitude() + 0.3f : Game::ShootLogic::MaxShootDistance * 1.5f;
        Engine::RaycastHit wall;
        if (Engine::Physics::Raycast(ray, wall, reach, Game::LayerMaskCustom::HardAll,
                                     Engine::QueryTriggerInteraction::Ignore))
            reach = wall.distance;
        std::array<Engine::RaycastHit, 32> hits{};
        const int count = Engine::Physics::RaycastNonAlloc(
            ray, hits, reach, Game::LayerMaskCustom::Hostage | Game::LayerMaskCustom::Explosive,
            Engine::QueryTriggerInteraction::Collide);
        for (int i = 0; i < count; ++i)
        {
            const Engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
            if (!collider)
                continue;
            if (collider->GetGameObject().Layer() == Game::Layers::Hostage)
            {
                const auto* hostage = collider->GetComponentInParent<Game::Hostage>();
                if (!hostage || hostage->IsAlive())
                    return false;
                continue;
            }
            const auto* explosive = collider->GetComponentInParent<Game::Explosive>();
            if (!explosive || explosive->IsDestroyed())
                continue;
            for (const Game::Hostage* hostage : hostages)
                if (hostage->IsAlive() &&
                    (hostage->Center() - explosive->GetCenter()).Magnitude() < explosive->ExplosionRadius() * 1.3f)
                    return false;
        }
        return true;
    };
    const Engine::Ray tapRay = camera.ScreenPointToRay({pixel.x, pixel.y, 0.0f});
    if (!lineSafe(tapRay.origin, tapRay.origin + tapRay.direction * (point - tapRay.origin).Magnitude(), true))
        return false;
    if (!lineSafe(muzzle, point, false))
        return false;
    if (!spreads)
        return true;
    // A shotgun's pellets spread: the lines beside the middle one must be clear too.
    const Vector3 forward = (point - muzzle).Normalized();
    const Vector3 side = Vector3::Cross(forward, Vector3::Up()).Normalized() * 0.35f;
    const Vector3 up = Vector3::Cross(side, forward).Normalized() * 0.35f;
    for (const Vector3 offset : {side, side * -1.0f, up, up * -1.0f})
        if (!lineSafe(muzzle, point + offset, false))
            return false;
    return true;
}

bool Bot::Aim(Engine::Camera& camera, const Target& target, Vector2& tap)
{
    std::vector<Vector3> points;
    if (target.explosive)
        points.push_back(target.explosive->GetCenter());
    else
    {
        // Lead a walking enemy by the time the bullet takes to get there; the bot reads the
        // walk better the more skilled it is.
        Vector3 lead = Vector3::Zero();
        if (auto seen = _sightings.find(&target.enemy->GetGameObject()); seen != _sightings.end())
        {
            float speed = 60.0f;
            if (const Game::WeaponHolder* holder = SceneLinks::WeaponHolder.Get())
                if (const Game::Shooters::WeaponData* weapon = holder->CurrentWeapon())
                    speed = std::max(weapon->BulletSpeed(), 1.0f);
            const float delay = (_shootMode ? _shootMode->ShootDelay() : 0.05f) + 1.0f / 60.0f;
            lead = seen->second.velocity * ((delay + target.distance / speed) * _tuning.leadShare);
        }
        const Vector3 head = ColliderCentre(target.enemy->HeadCollider(), target.enemy->Center()) + lead;
        const Vector3 body = ColliderCentre(target.enemy->BodyCollider(), target.enemy->Center()) + lead;
        const bool headFirst = _random.Value() < _tuning.headShotChance;
        points = headFirst ? std::vector<Vector3>{head, body} : std::vector<Vector3>{body, head};
    }
    const float scale = static_cast<float>(Engine::Screen::Width()) / kReferenceWidth;
    const bool careful = _random.Value() < _tuning.hostageCare;
    const Vector2 error{_random.Gaussian() * _tuning.aimErrorPixels * scale,
                        _random.Gaussian() * _tuning.aimErrorPixels * scale};
    for (const Vector3& point : points)
    {
        const Vector3 s = camera.WorldToScreenPoint(point);
        if (!OnScreen(s))
            continue;
        const Vector2 pixel{s.x + error.x, s.y + error.y};
        if (careful && !BulletWaySafe(camera, pixel, point))
            continue;
        if (Engine::EventSystem::IsPointerOverUi(pixel))
            continue;
        tap = pixel;
        return true;
    }
    return false;
}

} // namespace Autoplay
