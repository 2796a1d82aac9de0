#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{

class RectTransform;
class UiMeshWriter;

/// Something a canvas draws in its RectTransform's rectangle (Image, Text). One per object.
class Graphic : public Component
{
    SPIRE_COMPONENT_BODY(Graphic)

  public:
    Color color = Color::White();
    /// Whether the pointer can hit this graphic (and so whether it counts as "over UI").
    bool raycastTarget = true;
    /// Shrinks (positive) or grows (negative) the hit area: left, bottom, right, top, canvas units.
    Vector4 raycastPadding{};

    /// The tint a Button puts on its target graphic.
    void SetStateTint(Color tint) { _stateTint = tint; }
    Color StateTint() const { return _stateTint; }
    /// The colour channel of an Animator.
    void SetAnimatedTint(Color tint) { _animatedTint = tint; }
    Color AnimatedTint() const { return _animatedTint; }
    /// What a colour is drawn as: times the tints and the alpha of the groups above.
    Color DrawColor(Color base, const RectTransform& rect) const;

    /// Writes the graphic's quads (rectangle space; the writer maps them to the screen).
    virtual void Populate(UiMeshWriter& writer, const RectTransform& rect) = 0;

    bool WantsUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

  private:
    Color _stateTint = Color::White();
    Color _animatedTint = Color::White();
};

} // namespace Engine
