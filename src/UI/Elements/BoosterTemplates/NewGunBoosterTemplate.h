#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"
#include "UI/Elements/BoosterTemplates/IBoosterTemplate.h"

namespace Engine
{
class Image;
class Transform;
} // namespace Engine

namespace Game::Configs
{
class WeaponSkinInfo;
}

namespace UI::Elements::BoosterTemplates
{

/// The weapon trial offer: the gun lent for the next level, spinning; watching lends it.
class NewGunBoosterTemplate final : public Engine::Component, public IBoosterTemplate
{
    SPIRE_COMPONENT_BODY(NewGunBoosterTemplate)

  public:
    void OnVideoSuccess() override;
    void OnCanceled() override;
    const Game::Configs::WeaponSkinInfo* SkinInfo() const { return _skinInfo; }

    void Start() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    std::string ItemName() const;

    Engine::Ref<Engine::Transform> _gunSlot;
    float _rotationDurationInSeconds = 4.0f;
    /// Shows the gun's catalogue icon beside the model (optional).
    Engine::Ref<Engine::Image> _gunIcon;
    const Game::Configs::WeaponSkinInfo* _skinInfo = nullptr;
    Engine::Tween _spin;
};

} // namespace UI::Elements::BoosterTemplates
