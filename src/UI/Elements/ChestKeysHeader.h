#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{
class Animator;
class Prefab;
class Transform;
} // namespace Engine

namespace UI::Elements
{

class ChestKeyElement;

/// The level bar's chest key slots: one per key the player can hold, filled for those held.
class ChestKeysHeader final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ChestKeysHeader)

  public:
    static constexpr std::string_view ShowTrigger = "Show";
    static constexpr std::string_view CollectTrigger = "Collect";

    /// Builds the slots (once; a second call only refreshes which are filled).
    void Init();
    const std::vector<Engine::Ref<ChestKeyElement>>& Keys() const { return _keys; }
    /// Where a collected key flies to, one per slot, beside the slot row.
    const std::vector<Engine::Ref<Engine::Transform>>& KeyTargets() const { return _keyTargets; }

    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<Engine::Transform> _keysRoot;
    std::shared_ptr<const Engine::Prefab> _keyPrefab;
    Engine::Ref<Engine::Animator> _animator;
    /// Horizontal spacing of the slots, in canvas units.
    float _childOffset = 120.0f;
    std::vector<Engine::Ref<ChestKeyElement>> _keys;
    std::vector<Engine::Ref<Engine::Transform>> _keyTargets;
    Engine::Ref<Engine::Transform> _flyKeyObject;
};

} // namespace UI::Elements
