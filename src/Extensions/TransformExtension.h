#pragma once

namespace Engine
{
class Transform;
}

namespace Extensions
{

/// Hierarchy helpers.
struct TransformExtension
{
    /// Destroys the game object of every direct child; like any Destroy, they leave the scene
    /// at the end of the frame.
    static void RemoveChildren(Engine::Transform& transform);
    /// Sets the layer (0..31) of this object and of every object below it.
    static void SetLayer(Engine::Transform& transform, int layer);
};

} // namespace Extensions
