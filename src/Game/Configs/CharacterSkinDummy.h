#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class SkinnedMeshRenderer;
}

namespace Game::Configs
{

class CharacterSkinInfo;

/// A full-body model that shows one won outfit part in the UI.
class CharacterSkinDummy final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(CharacterSkinDummy)

  public:
    /// Dresses the renderer of the part's type (when assigned) with the part's mesh and masked UI
    /// material; a part of another type changes nothing.
    void Init(const CharacterSkinInfo& skinInfo);

    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<Engine::SkinnedMeshRenderer> _headRenderer;
    Engine::Ref<Engine::SkinnedMeshRenderer> _bodyRenderer;
    Engine::Ref<Engine::SkinnedMeshRenderer> _legsRenderer;
};

} // namespace Game::Configs
