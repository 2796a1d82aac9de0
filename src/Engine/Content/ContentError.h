#pragma once

#include <stdexcept>
#include <string>

namespace Engine
{

/// Bad content: names the asset file, the JSON path of the field and what is wrong with it.
/// what() reads "<file>: <field>: <problem>" (the field part is left out when the whole file is at fault).
struct ContentError : std::runtime_error
{
    ContentError(std::string file_, std::string field_, std::string problem_);

    /// Asset file relative to the content root, "Prefabs/Bullet.json".
    std::string file;
    /// JSON path inside the file, "children[1](Balcony).components[0].Enemy._attentionPercent".
    std::string field;
    std::string problem;
};

} // namespace Engine
