#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Content/JsonFwd.h"
#include "Engine/Core/Component.h"

#include <string_view>

namespace Engine
{
class Collider;
}

namespace Game
{

/// What a bullet sounds like when it strikes something. Content names it ("Glass") or gives the value.
enum class SurfaceType
{
    Concrete = 0,
    Metal = 1,
    Glass = 2,
};

/// Tags hit geometry with its material, on the collider's object or one of its parents. Untagged
/// geometry is concrete.
class HitSurface final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(HitSurface)

  public:
    SurfaceType Surface() const { return _surface; }
    void SetSurface(SurfaceType surface) { _surface = surface; }

    /// The surface of the nearest tag at or above `collider`; concrete without one.
    static SurfaceType Of(const Engine::Collider& collider);
    /// The name of the sound a bullet makes on `surface` (Audio::Sounds).
    static std::string_view HitSound(SurfaceType surface);

  private:
    SurfaceType _surface = SurfaceType::Concrete;
};

} // namespace Game

namespace Engine
{
template <class T> struct FieldCodec;

template <> struct FieldCodec<Game::SurfaceType>
{
    static void Read(const Json& json, Game::SurfaceType& out);
    static void Write(Json& json, Game::SurfaceType value);
};
} // namespace Engine
