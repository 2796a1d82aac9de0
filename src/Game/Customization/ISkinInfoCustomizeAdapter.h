#pragma once

#include "Engine/Math/Color.h"
#include "Game/Configs/CustomizeScreenAdapters/SkinInfo3dUiParams.h"
#include "Game/Configs/CustomizeScreenAdapters/SkinInfoType.h"

#include <memory>
#include <string>

namespace Engine
{
class Prefab;
}

namespace Game::Configs::CustomizeScreenAdapters
{

/// One catalogue entry as a customization grid sees it: what to draw, whether the player owns it,
/// whether it is worn or held, and how to select it. Adapters wrap entries of catalogues that live
/// as long as the game, so they can be kept as long as a screen.
class ISkinInfoCustomizeAdapter
{
  public:
    virtual ~ISkinInfoCustomizeAdapter() = default;

    /// A sprite name of the UI atlas; empty for none.
    virtual std::string GetIcon() const = 0;
    /// Template of the preview model; null for none.
    virtual std::shared_ptr<const Engine::Prefab> Get3DObject() const = 0;
    virtual SkinInfo3dUiParams Get3dUiParams() const = 0;
    /// Stores the choice at once and puts it on the player.
    virtual void Select() const = 0;
    virtual void SetOwned() const = 0;
    virtual bool IsSelected() const = 0;
    /// The player owns the entry.
    virtual bool IsOpen() const = 0;
    virtual SkinInfoType GetSkinInfoType() const = 0;
    /// The tint a grid draws the icon with (an outfit part shows its colour on a part picture).
    virtual Engine::Color GetIconTint() const { return Engine::Color::White(); }
    /// The entry's id in its catalogue.
    virtual int Id() const = 0;
};

} // namespace Game::Configs::CustomizeScreenAdapters
