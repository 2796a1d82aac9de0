#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Material.h"

namespace Engine
{
class GameObject;
class Renderer;
} // namespace Engine

namespace Game::Explosions
{

/// A bomb skin model: the thrown 3D bomb, or its flat picture in the customization screens.
class BombScript final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(BombScript)

  public:
    /// The material of the picture, as it was when the model was made.
    const Engine::Material& UiMaterial() const { return _uiMaterial; }

    /// Shows the 3D model and hides the picture.
    void Enable3d();
    /// Shows the picture and hides the 3D model.
    void EnableUi();

    void Awake() override;
    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<Engine::Renderer> _uiRenderer;
    Engine::Ref<Engine::GameObject> _3dObject;
    Engine::Ref<Engine::GameObject> _uiObject;
    Engine::Material _uiMaterial{};
};

} // namespace Game::Explosions
