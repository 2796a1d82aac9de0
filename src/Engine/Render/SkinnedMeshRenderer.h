#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Renderer.h"

#include <string_view>

namespace Engine
{

/// An outfit part: a mesh and a material that are swapped at run time (a new hat, other
/// trousers), drawn at a bone of the character's rig, or at its own transform when it has none.
class SkinnedMeshRenderer : public Renderer
{
    SPIRE_COMPONENT_BODY(SkinnedMeshRenderer)

  public:
    const Mesh* SharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(const Mesh* mesh) { _sharedMesh = mesh; }
    /// False (and the mesh is kept) when no mesh has that name.
    bool SetSharedMesh(std::string_view name);
    Transform* RootBone() const { return _rootBone.Get(); }
    /// Null draws at the renderer's own transform.
    void SetRootBone(Transform* bone) { _rootBone = bone; }

    const Mesh* DrawnMesh() const override { return _sharedMesh; }
    const Matrix4x4& DrawMatrix() const override;

  private:
    const Mesh* _sharedMesh = nullptr;
    Ref<Transform> _rootBone;
};

} // namespace Engine
