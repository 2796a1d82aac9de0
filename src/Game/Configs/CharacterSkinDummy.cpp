/*
 * Shows one outfit part on a preview model. The part's type picks one of three renderers, which
 * takes on the part's look while the other two stay as they were.
 */
#include "Game/Configs/CharacterSkinDummy.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Render/SkinnedMeshRenderer.h"
#include "Game/Configs/CharacterCustomizationConfig.h"

namespace Game::Configs
{

SPIRE_COMPONENT(CharacterSkinDummy, _headRenderer, _bodyRenderer, _legsRenderer)

void CharacterSkinDummy::Init(const CharacterSkinInfo& skinInfo)
{
    Engine::SkinnedMeshRenderer* renderer = nullptr;
    switch (skinInfo.Type())
    {
        case SkinType::Head:
            renderer = _headRenderer.Get();
            break;
        case SkinType::Body:
            renderer = _bodyRenderer.Get();
            break;
        case SkinType::Legs:
            renderer = _legsRenderer.Get();
            break;
    }
    // Null either because no case matched the type or because that renderer is not assigned.
    if (!renderer)
        return;
    renderer->SetMaterial(skinInfo.UIMaskedMaterial());
    renderer->SetSharedMesh(skinInfo.Mesh());
}

} // namespace Game::Configs
