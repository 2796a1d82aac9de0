/*
 * Presents a trial weapon in a booster panel and handles the outcome of its video. Start looks up
 * the skin for the current level, sets the icon, places the model in the slot and starts the spin.
 * OnVideoSuccess adds the weapon booster, while OnCanceled only logs the skip; both report the
 * name built by ItemName.
 */
#include "UI/Elements/BoosterTemplates/NewGunBoosterTemplate.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Game/Boosters/BoosterManager.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/LevelController.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Utils/HierarchyUtils.h"
#include "Var.h"

namespace UI::Elements::BoosterTemplates
{

SPIRE_COMPONENT(NewGunBoosterTemplate, _gunSlot, _rotationDurationInSeconds, _gunIcon)

namespace
{
constexpr int kBoosterUiLayer = 5;

int OwnedWeaponCount()
{
    // GetOwnedWeapons may yield nothing, which counts as zero weapons.
    const auto owned = Var::GetOwnedWeapons();
    return owned ? static_cast<int>(owned->size()) : 0;
}
} // namespace

void NewGunBoosterTemplate::Start()
{
    _skinInfo = GlobalSettings::GetBoosterWeaponSkinInfoByLevel(Var::CurrentLevel());
    if (Engine::Image* icon = _gunIcon.Get(); icon && _skinInfo && !_skinInfo->Icon().empty())
        icon->sprite = _skinInfo->Icon();
    // Both the model and the spin need the slot; the icon does not, so it is set before this
    // check.
    Engine::Transform* slot = _gunSlot.Get();
    if (!slot)
        return;
    if (_skinInfo && _skinInfo->Prefab())
    {
        Engine::GameObject& model = Engine::Instantiate(_skinInfo->Prefab(), slot);
        model.GetTransform().SetLocalPosition(Engine::Vector3::Zero());
        model.GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
        // The catalogue's UI size for the gun; the slot's own turn in the panel shows it side-on.
        model.GetTransform().SetLocalScale(_skinInfo->Ui3dScale());
        HierarchyUtils::SetLayerRecursively(model, kBoosterUiLayer);
    }
    // A duration of zero or less leaves the gun still. Each loop adds 90 degrees to the last, so
    // at the default 4 seconds a full turn takes 16. Ignoring the time scale keeps it turning
    // during a pause.
    if (_rotationDurationInSeconds > 0.0f)
        _spin = Engine::Tweens::LocalRotate(*slot, {0.0f, 90.0f, 0.0f}, _rotationDurationInSeconds,
                                            Engine::RotateMode::LocalAxisAdd)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Incremental)
                    .SetIgnoreTimeScale(true);
}

std::string NewGunBoosterTemplate::ItemName() const
{
    // Looks the skin up again if Start has not stored one; if that finds nothing either, the name
    // is just "try_".
    const Game::Configs::WeaponSkinInfo* info =
        _skinInfo ? _skinInfo : GlobalSettings::GetBoosterWeaponSkinInfoByLevel(Var::CurrentLevel());
    return "try_" + (info ? info->Name() : std::string());
}

void NewGunBoosterTemplate::OnVideoSuccess()
{
    // Without a level that has a manager, a temporary BoosterManager makes the same call.
    if (Game::LevelController* level = SceneLinks::LevelController.Get(); level && level->BoosterManager())
        level->BoosterManager()->AddBooster(Game::Boosters::BoosterType::Weapon);
    else
        Game::Boosters::BoosterManager().AddBooster(Game::Boosters::BoosterType::Weapon);
    Analytics::LogAnalytics::ItemObtained(ItemName(), "weapon", 1, OwnedWeaponCount());
}

void NewGunBoosterTemplate::OnCanceled()
{
    Analytics::LogAnalytics::ItemSkipped(ItemName(), "weapon", 1, OwnedWeaponCount());
}

void NewGunBoosterTemplate::OnDestroy()
{
    // The spin loops without end, so it has to be stopped when the component goes.
    _spin.Kill();
}

} // namespace UI::Elements::BoosterTemplates
