#pragma once

#include "Engine/Content/Record.h"
#include "Engine/Math/Color.h"

namespace Engine
{

/// How a surface looks. Content writes one inline ({"color": "#D03030"}) or names a shared one
/// under Materials/ ("asset:Materials/EnemyRed"); a renderer keeps its own copy either way, so
/// changing it at run time changes that renderer alone.
struct Material
{
    /// Albedo; alpha is the opacity when `transparent` is set.
    Color color = Color::White();
    /// Light the surface gives off whatever the lighting (muzzle flashes, lamps, markers).
    Color emission = Color::Black();
    /// Blended over what is behind it (glass, shields); drawn after the opaque world.
    bool transparent = false;
    /// Ignores the lights: colour plus emission, still fogged.
    bool unlit = false;
    /// Drawn from both sides (flat panels seen from behind).
    bool doubleSided = false;

    bool operator==(const Material&) const = default;
};
SPIRE_RECORD(Material, color, emission, transparent, unlit, doubleSided)

/// A record field read either inline or from an "asset:Path" string naming a record file.
template <class T> struct InlineOrAssetCodec
{
    static void Read(const Json& json, T& out)
    {
        if (!json.is_string())
        {
            from_json(json, out);
            return;
        }
        std::string path = Content::ReadAssetPath(json);
        try
        {
            out = *Resources::Load<T>(path);
        }
        catch (const std::exception& e)
        {
            Content::Fail("asset '" + path + "' failed to load: " + e.what());
        }
    }
    static void Write(Json& json, const T& value) { to_json(json, value); }
};

template <> struct FieldCodec<Material> : InlineOrAssetCodec<Material>
{
};

} // namespace Engine
