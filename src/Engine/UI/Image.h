#pragma once

#include "Engine/Math/Geometry.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UiEnums.h"

#include <string>

namespace Engine
{

struct Sprite;

/// A sprite from the generated atlas (or a plain colour) in the object's rectangle.
class Image final : public Graphic
{
    SPIRE_COMPONENT_BODY(Image)

  public:
    /// A name from SpriteAtlas::Names(); empty draws a solid rectangle.
    std::string sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0..1 of the image drawn when type is Filled.
    float fillAmount = 1.0f;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Simple images keep the sprite's aspect, centred in the rectangle.
    bool preserveAspect = false;
    /// Larger values make a sliced sprite's borders thinner.
    float pixelsPerUnitMultiplier = 1.0f;

    /// The sprite drawn (the solid white one for an empty or unknown name).
    const Sprite& ResolvedSprite() const;

    /// Tweens fillAmount to `to` over `duration` seconds of game time; the tween targets this image.
    Tween TweenFillAmount(float to, float duration);

    void Populate(UiMeshWriter& writer, const RectTransform& rect) override;

  private:
    void PopulateSimple(UiMeshWriter& writer, const Rect& r, const Sprite& s, Color c) const;
    void PopulateSliced(UiMeshWriter& writer, const Rect& r, const Sprite& s, Color c) const;
    void PopulateFilled(UiMeshWriter& writer, const Rect& r, const Sprite& s, Color c) const;

    mutable std::string _resolvedName = "\x01"; // never a sprite name: forces the first lookup
    mutable const Sprite* _resolved = nullptr;
};

} // namespace Engine
