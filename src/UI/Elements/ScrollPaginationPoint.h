#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class GameObject;
}

namespace UI::Elements
{

/// One dot under a paged scroll: lit for the page on show.
class ScrollPaginationPoint final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ScrollPaginationPoint)

  public:
    void SetState(bool on);
    bool IsOn() const { return _on; }

    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<Engine::GameObject> _onState;
    Engine::Ref<Engine::GameObject> _offState;
    bool _on = false;
};

} // namespace UI::Elements
