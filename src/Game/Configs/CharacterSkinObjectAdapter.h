#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string_view>

namespace Engine
{
class Animator;
class Mesh;
class SkinnedMeshRenderer;
struct Material;
} // namespace Engine

namespace Game::Configs
{

/// On an outfit part preview template: lets the customization grid dress the preview with a part
/// and start its UI pose.
class CharacterSkinObjectAdapter final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(CharacterSkinObjectAdapter)

  public:
    /// The animator trigger of the preview pose.
    static constexpr std::string_view UiTrigger = "UI";

    void SetUiAnimation();
    void SetMaterial(const Engine::Material& material);
    /// Not owned; meshes live for the process (Engine::Meshes).
    void SetMesh(const Engine::Mesh* mesh);

    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<Engine::SkinnedMeshRenderer> _renderer;
    Engine::Ref<Engine::Animator> _animator;
};

} // namespace Game::Configs
