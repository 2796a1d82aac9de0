/*
 * Tells which material a collider belongs to and which sound a bullet makes on it. The second half
 * reads and writes the material by name in content, through the name table below.
 */
#include "Game/HitSurface.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/NamedEnum.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Game/Audio/Sounds.h"

namespace
{
// Names stand in the order of the enum values, so a new SurfaceType needs its name at the same
// position.
constexpr auto kSurfaceNames = Engine::NamesInOrder<Game::SurfaceType>({"Concrete", "Metal", "Glass"});
} // namespace

namespace Game
{

SPIRE_COMPONENT(HitSurface, _surface)

SurfaceType HitSurface::Of(const Engine::Collider& collider)
{
    const HitSurface* tag = collider.GetComponentInParent<HitSurface>();
    return tag ? tag->Surface() : SurfaceType::Concrete;
}

std::string_view HitSurface::HitSound(SurfaceType surface)
{
    switch (surface)
    {
        case SurfaceType::Metal:
            return Audio::Sounds::HitMetal;
        case SurfaceType::Glass:
            return Audio::Sounds::HitGlass;
        // Leaves the switch for the shared return below, which also serves a value outside the
        // enum.
        case SurfaceType::Concrete:
            break;
    }
    return Audio::Sounds::HitConcrete;
}

} // namespace Game

namespace Engine
{

void FieldCodec<Game::SurfaceType>::Read(const Json& json, Game::SurfaceType& out)
{
    ReadNamedEnum(json, out, kSurfaceNames, "surface type");
}

void FieldCodec<Game::SurfaceType>::Write(Json& json, Game::SurfaceType value)
{
    WriteNamedEnum(json, value, kSurfaceNames);
}

} // namespace Engine
