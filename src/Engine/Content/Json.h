#pragma once

// The engine's JSON document type. Code outside the engine names JSON through this header (or
// JsonFwd.h), never through the library's own.

#include "Engine/Content/JsonFwd.h"

#include <nlohmann/json.hpp>
