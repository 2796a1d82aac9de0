#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class Prefab;
class Transform;
} // namespace Engine

namespace Demos
{

/// Shows one of the win screen's follow-up offers alone: "Chests" (the closed row), "ChestsOpened"
/// (the first chest opened), "Shop" (one weapon on sale) or "ShopTwo" (two on sale). N cycles.
/// The demo plays on whatever saves the run uses; run it with a throwaway --data-dir.
class RewardsDemoController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(RewardsDemoController)

  public:
    void Start() override;
    void Update() override;

  private:
    void ShowPreset(const std::string& preset);

    std::string _preset = "Chests";
    Engine::Ref<Engine::Transform> _parent;
    std::shared_ptr<const Engine::Prefab> _chestOfferPrefab;
    std::shared_ptr<const Engine::Prefab> _shopPrefab;

    Engine::Ref<Engine::GameObject> _current;
    float _openAt = -1.0f;
};

} // namespace Demos
