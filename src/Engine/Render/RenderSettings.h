#pragma once

#include "Engine/Render/Material.h"

namespace Engine
{

/// A sky gradient: `top` straight up, `horizon` at eye level, `bottom` straight down; `exponent`
/// below 1 widens the horizon band. Shared ones live under Materials/Sky/.
struct SkyMaterial
{
    Color top{0.30f, 0.56f, 0.92f};
    Color horizon{0.80f, 0.90f, 0.98f};
    Color bottom{0.62f, 0.70f, 0.78f};
    float exponent = 0.7f;

    bool operator==(const SkyMaterial&) const = default;
};
SPIRE_RECORD(SkyMaterial, top, horizon, bottom, exponent)

template <> struct FieldCodec<SkyMaterial> : InlineOrAssetCodec<SkyMaterial>
{
};

/// The look of the world that is not any one object's: sky, ambient light, fog, shadows and
/// outlines. A scene sets it through a RenderEnvironment; a new Application starts from defaults.
struct RenderSettings
{
    SkyMaterial sky{};
    /// Ambient light from above and from below; surfaces blend the two by how they face.
    Color ambientSky{0.44f, 0.48f, 0.55f};
    Color ambientGround{0.26f, 0.25f, 0.23f};
    bool fog = true;
    Color fogColor{0.80f, 0.90f, 0.98f};
    /// Distances from the camera, in world units, where fog starts and where it is total.
    float fogStart = 40.0f;
    float fogEnd = 160.0f;
    bool shadows = true;
    /// Shadows are drawn this far around the point the main camera looks at.
    float shadowDistance = 40.0f;
    /// 0: shadows do not darken at all, 1: shadowed surfaces get ambient light only.
    float shadowStrength = 0.55f;
    /// Outline width in pixels of a 1920-pixel-tall screen (scaled to the real height).
    float outlineWidth = 6.0f;
    /// Leaves out what lies wholly behind the large opaque surfaces in view (see OcclusionBuffer).
    bool occlusionCulling = true;
    /// Keeps the shadow depth of casters that stand still and draws only what moves over it
    /// each frame (see RenderQueue::shadowKeptKey).
    bool shadowCache = true;

    static RenderSettings& Current();
    static void Reset();
};

} // namespace Engine
