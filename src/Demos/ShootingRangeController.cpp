/*
 * Runs a small shooting loop without the level code: touch input becomes a stored tap, and the tap
 * becomes at most one shot per frame through the shot logic. Awake builds the services and the
 * first shooter, Start wakes and records the targets, and Update steps touch, shooter, kill report
 * and shot in that order. The shooter comes from the static ShooterMaker hook, which may be filled
 * in late, so its absence is a normal state that is checked again each frame.
 */
#include "Demos/ShootingRangeController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Platform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Game/ShootLogic.h"
#include "Game/Shooters/Shooter.h"
#include "Game/TouchController.h"

#include <string_view>

namespace Demos
{
using Game::Configs::GunType;

SPIRE_COMPONENT(ShootingRangeController, _gunButton, _gunLabel, _shootScreenRect, _shootScreenRadius)

namespace
{
std::string_view GunName(GunType gun)
{
    switch (gun)
    {
        case GunType::Automate:
            return "AUTOMATIC";
        case GunType::Shotgun:
            return "SHOTGUN";
        case GunType::Pistol:
            break;
    }
    // The pistol shares this return with values outside the enum, so a label is produced whatever
    // is passed.
    return "PISTOL";
}
} // namespace

// The header only forward-declares the types its unique_ptr members hold. Constructor and
// destructor are defined here, where those types are complete and can be deleted.
ShootingRangeController::ShootingRangeController() = default;
ShootingRangeController::~ShootingRangeController() = default;

void ShootingRangeController::Awake()
{
    // Started straight into this scene there was no boot to hand the pool its templates.
    if (!Game::Pool::PoolManager::Config())
        Game::Pool::PoolManager::SetPoolConfig(
            Engine::Resources::Load<Game::Pool::PoolConfig>(Game::Pool::PoolConfig::ResourcePath));
    // A pool is made and owned only when none exists. _pool stays null otherwise, and OnDestroy
    // then leaves the shared pool running.
    if (!Game::Pool::PoolManager::Instance())
        _pool = std::make_unique<Game::Pool::PoolManager>();
    Game::Audio::AudioManager::Create();

    _touch = std::make_unique<Game::TouchController>(Engine::Platform::IsMobile());
    _touch->OnTouchEnd.Add(this, &ShootingRangeController::OnTap);
    _shootLogic = std::make_unique<Game::ShootLogic>(_shootScreenRect, _shootScreenRadius);
    if (Engine::Button* button = _gunButton.Get())
        button->onClick.Add(this, &ShootingRangeController::NextGun);
    MakeCurrentShooter();
    ShowGun();
}

void ShootingRangeController::Start()
{
    // No chunk logic runs here to wake the targets: they are alive from the start.
    for (Engine::GameObject* root : GetGameObject().GetScene().GetRootGameObjects())
    {
        for (Game::Ragdoll::KillableRagdoll* character :
             root->GetComponentsInChildren<Game::Ragdoll::KillableRagdoll>())
        {
            character->Activate();
            _characters.emplace_back(character);
        }
    }
    // Runs parallel to _characters: the same index means the same character, so the two must keep
    // equal length and order.
    _reportedKilled.assign(_characters.size(), false);
}

void ShootingRangeController::ReportKills()
{
    for (size_t i = 0; i < _characters.size(); ++i)
    {
        const Game::Ragdoll::KillableRagdoll* character = _characters[i].Get();
        // A character that no longer exists is passed over, not erased, which keeps the indices of
        // both lists matched.
        if (!character || _reportedKilled[i] || !character->IsKilled())
            continue;
        _reportedKilled[i] = true;
        Engine::Log::Info("ShootingRange: {} down", character->GetGameObject().Name());
    }
}

void ShootingRangeController::OnDestroy()
{
    // The shooter is released first, while the pool still exists; the pool is then shut down with
    // DeInit before it is deleted.
    _shooter.reset();
    if (_pool)
        _pool->DeInit();
    _pool.reset();
}

void ShootingRangeController::NextGun()
{
    // Steps through the three enum values and wraps: from 2, (2 + 1) % 3 gives 0. A fourth gun
    // needs the 3 changed.
    _gun = static_cast<GunType>((static_cast<int>(_gun) + 1) % 3);
    if (_shooter)
        _shooter->Hide();
    // MakeCurrentShooter does nothing while a shooter is held, so the old one must be dropped
    // before it is called.
    _shooter.reset();
    MakeCurrentShooter();
    ShowGun();
}

void ShootingRangeController::MakeCurrentShooter()
{
    if (_shooter || !ShooterMaker)
        return;
    _shooter = ShooterMaker(_gun);
    if (_shooter)
        _shooter->Show();
}

void ShootingRangeController::ShowGun()
{
    if (Engine::Text* label = _gunLabel.Get())
        label->SetText(GunName(_gun));
}

void ShootingRangeController::OnTap(Engine::Vector3 position)
{
    _tap = position;
    _hasTap = true;
}

void ShootingRangeController::Update()
{
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Tab))
        NextGun();
    // Cleared before touch is stepped, so a tap counts only in its own frame. If several end in
    // one frame, OnTap overwrites _tap and the last one is shot.
    _hasTap = false;
    if (_touch)
        _touch->Update();
    // A maker plugged in after the scene started is picked up on the next frame.
    MakeCurrentShooter();
    if (_shooter)
        _shooter->Update();
    ReportKills();
    if (!_hasTap || !_shootLogic)
        return;
    if (!_shooter)
    {
        // The warning appears once in this controller's life, not once per gun.
        if (!_reportedNoShooter)
            Engine::Log::Warning("ShootingRange: no shooter for the {}; taps do nothing until one is plugged in",
                                 GunName(_gun));
        _reportedNoShooter = true;
        return;
    }
    ++_tapsShot;
    _shootLogic->ShootPositionWithShooter(_tap, _shooter.get());
}

} // namespace Demos
