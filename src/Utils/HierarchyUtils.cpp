/*
 * Gives an object and everything below it one layer, parent before children.
 */
#include "Utils/HierarchyUtils.h"

#include "Engine/Core/GameObject.h"

void HierarchyUtils::SetLayerRecursively(Engine::GameObject& obj, int newLayer)
{
    obj.SetLayer(newLayer);
    for (int i = 0; i < obj.ChildCount(); ++i)
        SetLayerRecursively(*obj.ChildObject(i), newLayer);
}
