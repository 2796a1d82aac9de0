/*
 * Lets the drawn mesh be swapped by name and picks the matrix to draw it with, from the root bone
 * or the renderer itself.
 */
#include "Engine/Render/SkinnedMeshRenderer.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshCodec.h"
#include "Engine/Render/Meshes.h"

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(SkinnedMeshRenderer, Renderer, _sharedMesh, _rootBone)

bool SkinnedMeshRenderer::SetSharedMesh(std::string_view name)
{
    const Mesh* mesh = Meshes::Find(name);
    if (!mesh)
        return false;
    _sharedMesh = mesh;
    return true;
}

const Matrix4x4& SkinnedMeshRenderer::DrawMatrix() const
{
    // Looked up on each call, so a changed bone applies at once.
    if (Transform* bone = _rootBone.Get())
        return bone->LocalToWorldMatrix();
    return GetTransform().LocalToWorldMatrix();
}

} // namespace Engine
