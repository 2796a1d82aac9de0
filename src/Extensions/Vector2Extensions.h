#pragma once

#include "Engine/Math/Vector2.h"

namespace Extensions
{

/// Copies of a vector with one component replaced.
struct Vector2Extensions
{
    static Engine::Vector2 SetX(Engine::Vector2 v, float x);
    static Engine::Vector2 SetY(Engine::Vector2 v, float y);
};

} // namespace Extensions
