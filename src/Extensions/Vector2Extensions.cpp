/*
 * Takes vectors by value and returns new ones, so the caller's stay unchanged.
 */
#include "Extensions/Vector2Extensions.h"

namespace Extensions
{

Engine::Vector2 Vector2Extensions::SetX(Engine::Vector2 v, float x)
{
    return {x, v.y};
}

Engine::Vector2 Vector2Extensions::SetY(Engine::Vector2 v, float y)
{
    return {v.x, y};
}

} // namespace Extensions
