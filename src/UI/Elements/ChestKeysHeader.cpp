/*
 * Builds a row of key slots and a matching row of fly-to targets from the player's key count;
 * later calls only switch the slots between filled and empty. Slot and target are added in the
 * same loop pass, so one index names both. The first Init needs the root and the prefab, or it
 * logs an error and builds nothing.
 */
#include "UI/Elements/ChestKeysHeader.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Elements/ChestKeyElement.h"
#include "Var.h"

#include <algorithm>

namespace UI::Elements
{

SPIRE_COMPONENT(ChestKeysHeader, _keysRoot, _keyPrefab, _animator, _childOffset)

void ChestKeysHeader::Init()
{
    const int held = std::clamp(Var::ChestKeys(), 0, Var::ChestKeysLimit);
    if (!_keys.empty())
    {
        for (size_t i = 0; i < _keys.size(); ++i)
            if (ChestKeyElement* key = _keys[i].Get())
                key->Enable(static_cast<int>(i) < held);
        return;
    }
    Engine::Transform* root = _keysRoot.Get();
    if (!root || !_keyPrefab)
    {
        Engine::Log::Error("{}: chest keys need _keysRoot and _keyPrefab", GetGameObject().Path());
        return;
    }
    Engine::Transform* targetsParent = root->Parent() ? root->Parent() : root;
    for (int i = 0; i < Var::ChestKeysLimit; ++i)
    {
        // With a spacing of 120, slots 0, 1 and 2 land at -120, 0 and 120, so slot 1 sits on the
        // root's origin.
        const Engine::Vector3 local{_childOffset * static_cast<float>(i) - _childOffset, 0.0f, 0.0f};
        Engine::GameObject& slot = Engine::Instantiate(*_keyPrefab, root);
        if (auto* rect = slot.GetComponent<Engine::RectTransform>())
            rect->anchoredPosition = {local.x, local.y};
        slot.GetTransform().SetLocalPosition(local);
        ChestKeyElement* key = slot.GetComponent<ChestKeyElement>();
        if (key)
            key->Enable(i < held);
        // Added even when the prefab has no ChestKeyElement, as an empty entry, so the indexes
        // keep matching _keyTargets.
        _keys.emplace_back(key);

        Engine::GameObject& target = Engine::GameObject::Create("key_target", root);
        auto& targetRect = target.AddComponent<Engine::RectTransform>();
        targetRect.sizeDelta = {0.0f, 0.0f};
        targetRect.anchoredPosition = {local.x, local.y};
        target.GetTransform().SetLocalPosition(local);
        target.GetTransform().SetParent(targetsParent, true);
        _keyTargets.emplace_back(&target.GetTransform());
    }
}

} // namespace UI::Elements
