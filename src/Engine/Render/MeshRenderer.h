#pragma once

#include "Engine/Render/Renderer.h"

#include <string_view>

namespace Engine
{

/// Draws one of the named meshes (see Meshes) at the object's transform.
class MeshRenderer : public Renderer
{
    SPIRE_COMPONENT_BODY(MeshRenderer)

  public:
    const Mesh* GetMesh() const { return _mesh; }
    void SetMesh(const Mesh* mesh) { _mesh = mesh; }
    /// False (and the mesh is kept) when no mesh has that name.
    bool SetMesh(std::string_view name);

    const Mesh* DrawnMesh() const override { return _mesh; }

  private:
    const Mesh* _mesh = nullptr;
};

} // namespace Engine
