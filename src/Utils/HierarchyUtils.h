#pragma once

#include "Engine/Core/GameObject.h"

#include <type_traits>

class HierarchyUtils
{
  public:
    /// Sets the layer of the object and of all its descendants, depth first.
    static void SetLayerRecursively(Engine::GameObject& obj, int newLayer);

    /// Shows or hides what a reference names: an object, or a component's object. An empty
    /// reference is skipped, since screens leave optional parts out of their prefabs.
    static void SetActive(Engine::GameObject* object, bool active)
    {
        if (object)
            object->SetActive(active);
    }
    template <class T> static void SetActive(const Engine::Ref<T>& ref, bool active)
    {
        T* target = ref.Get();
        if (!target)
            return;
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            target->SetActive(active);
        else
            target->GetGameObject().SetActive(active);
    }
};
