#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Geometry.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/UiEnums.h"

#include <vector>

namespace Engine
{

class GameObject;
class RectTransform;

/// The root of a UI tree, drawn over the 3D scene. Its rectangle is the screen in canvas units:
/// with ScaleWithScreenSize a canvas unit is ScaleFactor() pixels, chosen from the reference
/// resolution (1080x1920, portrait) by the match mode, so layouts authored for a phone also hold
/// on other shapes. A root canvas sits at the scene root; it places its own Transform at the
/// screen centre scaled by the factor, so the world space of everything below it is screen pixels.
/// A canvas below another canvas is laid out as part of that one.
class Canvas final : public Component
{
    SPIRE_COMPONENT_BODY(Canvas)

  public:
    UiScaleMode uiScaleMode = UiScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    /// With MatchWidthOrHeight: 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
    /// Pixels per canvas unit with ConstantPixelSize.
    float scaleFactor = 1.0f;
    /// Higher draws later (on top) and is hit first.
    int sortingOrder = 0;
    /// The camera that world-anchored UI (markers over enemies) projects through; not used for drawing.
    Ref<GameObject> worldCamera;

    /// Pixels per canvas unit for a screen of this size.
    float ComputeScaleFactor(Vector2 screen) const;
    /// As of the last layout.
    float ScaleFactor() const { return _scale; }
    /// The canvas rectangle's size in canvas units, as of the last layout.
    Vector2 Size() const;
    GameObject* WorldCamera() const { return worldCamera.Get(); }
    bool IsRootCanvas() const { return _root; }

    /// Lays the tree out for the current screen size (UiSystem::ScreenSize()) and refreshes the draw
    /// order. Runs every frame in LateUpdate and again before drawing and hit testing.
    void Layout();
    /// Graphics in drawing order (back to front), as of the last layout. Valid until the tree changes.
    const std::vector<RectTransform*>& Drawables() const { return _drawables; }
    /// Order of registration, for ties in sortingOrder.
    int RegistrationIndex() const { return _registration; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Context
    {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip{};
    };

    void LayoutNode(RectTransform& rect, const Rect& parentRect, const Context& parent);
    void LayoutChildren(RectTransform& rect, const Context& context);
    void FinishNode(RectTransform& rect, const Context& context);

    float _scale = 1.0f;
    bool _root = true;
    int _registration = 0;
    std::vector<RectTransform*> _drawables;
};

} // namespace Engine
