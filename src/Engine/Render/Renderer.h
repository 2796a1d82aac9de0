#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Geometry.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MaterialPropertyBlock.h"

#include <span>

namespace Engine
{

class Mesh;

/// Draws a mesh with a material at a transform; the base of MeshRenderer and SkinnedMeshRenderer.
/// Drawn while enabled on an active object.
class Renderer : public Component
{
    SPIRE_COMPONENT_BODY(Renderer)

  public:
    const Material& GetMaterial() const { return _material; }
    /// This renderer's own material: changes affect it alone.
    Material& EditMaterial() { return _material; }
    void SetMaterial(const Material& material) { _material = material; }

    /// Copies the block's values in; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    const MaterialPropertyBlock& PropertyBlock() const { return _block; }
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }

    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }

    virtual const Mesh* DrawnMesh() const = 0;
    /// Where the mesh is drawn (the object's own transform unless a subclass says otherwise).
    virtual const Matrix4x4& DrawMatrix() const;
    /// World-space box around the drawn mesh; empty at the object's position without a mesh.
    Bounds WorldBounds() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }

    /// Every renderer that is drawn this frame (enabled, on an active object), in no set order.
    static std::span<Renderer* const> All();

  private:
    Material _material{};
    MaterialPropertyBlock _block{};
    bool _castShadows = true;
    bool _receiveShadows = true;
    /// Authored starting value of "_Fill" (1 filled, 0 outline only).
    float _fill = 1.0f;
    int _listSlot = -1;
};

} // namespace Engine
