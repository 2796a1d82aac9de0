#pragma once

#include "Engine/Render/Mesh.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// The meshes content can name. Built in code the first time they are asked for and kept for the
/// life of the process, so a `const Mesh*` from here never dangles.
///
/// The engine's primitives (unit sized, centred): "Cube" 1x1x1; "Sphere" diameter 1; "Capsule"
/// and "Cylinder" diameter 1, height 2, along Y; "Cone" diameter 1, height 1, apex up; "Plane"
/// 10x10 in XZ facing up; "Quad" 1x1 in XY facing -Z. The game registers its own modelled parts
/// (vehicles, weapons, people) at start-up.
class Meshes
{
  public:
    /// Null when no mesh has that name.
    static const Mesh* Find(std::string_view name);
    /// Every name Find knows, sorted.
    static std::vector<std::string> Names();

    using Maker = std::function<std::shared_ptr<Mesh>()>;

    /// Adds a mesh made by the game; false (and nothing changes) when the name is taken.
    static bool Register(std::shared_ptr<const Mesh> mesh);
    /// Adds a mesh the game builds the first time it is asked for; false (and nothing changes)
    /// when the name is taken.
    static bool Register(std::string name, Maker maker);
};

} // namespace Engine
