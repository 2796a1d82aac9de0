#include "Extensions/TransformExtension.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Extensions
{

void TransformExtension::RemoveChildren(Engine::Transform& transform)
{
    // Destroy only marks, so the child list stays put while we walk it.
    for (Engine::Transform* child : transform.Children())
        Engine::Destroy(&child->GetGameObject());
}

void TransformExtension::SetLayer(Engine::Transform& transform, int layer)
{
    transform.GetGameObject().SetLayer(layer);
    for (Engine::Transform* child : transform.Children())
        SetLayer(*child, layer);
}

} // namespace Extensions
