#include "Engine/Render/Light.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Render/RenderList.h"

namespace Engine
{
namespace
{
RenderList<Light>& List()
{
    static RenderList<Light> list;
    return list;
}
} // namespace

SPIRE_COMPONENT(Light, _type, _color, _intensity, _range, _shadows)

Light* Light::Sun()
{
    for (Light* light : List().Items())
        if (light->_type == LightType::Directional)
            return light;
    return nullptr;
}

std::span<Light* const> Light::AllLights()
{
    return List().Items();
}

void Light::OnEnable()
{
    List().Add(this, _listSlot);
}

void Light::OnDisable()
{
    List().RemoveOrdered(_listSlot);
}

} // namespace Engine
