/*
 * Keeps the shared list of enabled lights, which OnEnable joins and OnDisable leaves, and answers
 * queries from it.
 */
#include "Engine/Render/Light.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Render/RenderList.h"

namespace Engine
{
namespace
{
RenderList<Light>& Lights()
{
    static RenderList<Light> list;
    return list;
}
} // namespace

SPIRE_COMPONENT(Light, _type, _color, _intensity, _range, _shadows)

Light* Light::Sun()
{
    for (Light* light : Lights().Items())
        if (light->_type == LightType::Directional)
            return light;
    return nullptr;
}

std::span<Light* const> Light::AllLights()
{
    return Lights().Items();
}

void Light::OnEnable()
{
    Lights().Add(this, _listSlot);
}

void Light::OnDisable()
{
    Lights().RemoveOrdered(_listSlot);
}

} // namespace Engine
