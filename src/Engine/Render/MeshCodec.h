#pragma once

// Content fields of type `const Mesh*` hold a mesh name ("Cube", or one the game registers). Include before
// SPIRE_COMPONENT in a component that has such a field.

#include "Engine/Content/FieldCodec.h"
#include "Engine/Render/Mesh.h"

namespace Engine
{

template <> struct FieldCodec<const Mesh*>
{
    static void Read(const Json& json, const Mesh*& out);
    static void Write(Json& json, const Mesh* value);
};

} // namespace Engine
