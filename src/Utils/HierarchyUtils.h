#pragma once

namespace Engine
{
class GameObject;
}

class HierarchyUtils
{
  public:
    /// Sets the layer of the object and of all its descendants, depth first.
    static void SetLayerRecursively(Engine::GameObject& obj, int newLayer);
};
