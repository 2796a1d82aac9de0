#pragma once

// The engine's JSON types, declared only: enough for a header that passes them by reference.

#include <nlohmann/json_fwd.hpp>

namespace Engine
{

using Json = nlohmann::json;
/// Keeps keys in the order they were added, for output a person reads line by line.
using OrderedJson = nlohmann::ordered_json;

} // namespace Engine
