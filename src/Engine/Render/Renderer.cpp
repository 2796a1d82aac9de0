/*
 * Keeps the list of enabled renderers, which enabling joins and disabling leaves through a stored
 * slot, and computes world bounds from whichever mesh and matrix a subclass supplies.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/RenderList.h"

namespace Engine
{
namespace
{
RenderList<Renderer>& Renderers()
{
    static RenderList<Renderer> list;
    return list;
}
} // namespace

SPIRE_COMPONENT(Renderer, _material, _castShadows, _receiveShadows, _fill)

const Matrix4x4& Renderer::DrawMatrix() const
{
    return GetTransform().LocalToWorldMatrix();
}

Bounds Renderer::WorldBounds() const
{
    const Matrix4x4& m = DrawMatrix();
    const Mesh* mesh = DrawnMesh();
    if (!mesh)
        return Bounds(m.GetPosition(), Vector3::Zero());
    // The box of the transformed box: centre moves, extents fold through the absolute matrix.
    const Bounds& local = mesh->GetBounds();
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    // Absolute values stop opposite signs cancelling. Turned 45 degrees about Z, half sizes 1 and
    // 1 give 0.707 + 0.707 = 1.414 on X, not 0.
    Vector3 extents{Mathf::Abs(m(0, 0)) * e.x + Mathf::Abs(m(0, 1)) * e.y + Mathf::Abs(m(0, 2)) * e.z,
                    Mathf::Abs(m(1, 0)) * e.x + Mathf::Abs(m(1, 1)) * e.y + Mathf::Abs(m(1, 2)) * e.z,
                    Mathf::Abs(m(2, 0)) * e.x + Mathf::Abs(m(2, 1)) * e.y + Mathf::Abs(m(2, 2)) * e.z};
    return Bounds(c, extents * 2.0f);
}

void Renderer::Awake()
{
    // At the default of 1 the block is left untouched, so HasPropertyBlock does not report an
    // override. A later SetPropertyBlock replaces this value too.
    if (_fill != 1.0f)
        _block.SetFloat(MaterialPropertyBlock::FillId(), _fill);
}

void Renderer::OnEnable()
{
    Renderers().Add(this, _listSlot);
}

void Renderer::OnDisable()
{
    Renderers().Remove(_listSlot);
}

std::span<Renderer* const> Renderer::All()
{
    return Renderers().Items();
}

} // namespace Engine
