/*
 * Ties mesh pointers to their names in content and lets a renderer change its mesh by name.
 * Reading and setting by name both look the name up in the Meshes library, so the pointers stored
 * are ones the library hands out.
 */
#include "Engine/Render/MeshRenderer.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Render/MeshCodec.h"
#include "Engine/Render/Meshes.h"

#include <string>

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(MeshRenderer, Renderer, _mesh)

void FieldCodec<const Mesh*>::Read(const Json& json, const Mesh*& out)
{
    if (json.is_null())
    {
        out = nullptr;
        return;
    }
    if (!json.is_string())
        Content::Fail("expected a mesh name, got " + Content::Describe(json));
    const Mesh* mesh = Meshes::Find(json.get<std::string>());
    if (!mesh)
    {
        std::string known;
        for (const std::string& name : Meshes::Names())
            known += (known.empty() ? "" : ", ") + name;
        Content::Fail("unknown mesh '" + json.get<std::string>() + "' (known: " + known + ")");
    }
    out = mesh;
}

// Stores the mesh's own name, which Read looks up again, so a saved mesh loads back only while the
// library knows that name.
void FieldCodec<const Mesh*>::Write(Json& json, const Mesh* value)
{
    if (value)
        json = value->Name();
    else
        json = nullptr;
}

bool MeshRenderer::SetMesh(std::string_view name)
{
    const Mesh* mesh = Meshes::Find(name);
    if (!mesh)
        return false;
    // Reached only after a successful lookup, so a failed call leaves the old mesh in place.
    _mesh = mesh;
    return true;
}

} // namespace Engine
