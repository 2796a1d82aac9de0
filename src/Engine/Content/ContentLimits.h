#pragma once

// How deep content may nest. Everything that walks content (the parsed JSON, the loads of assets
// that load other assets, the object trees) recurses, so each kind of nesting has a stated limit
// and deeper content is refused with an error naming the file instead of overflowing the stack.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine
{

using Json = nlohmann::json;

namespace Content
{

/// Arrays and objects inside one document. nlohmann parses and destroys a value without
/// recursion, but copies, compares and dumps it recursively: a deeper document is refused right
/// after parsing. Room for MaxObjectDepth levels of "children" (two JSON levels each) and the
/// fields of the deepest object.
inline constexpr size_t MaxJsonDepth = 1024;
/// Assets loading other assets while they load: nested prefabs ("prefab": ...) and "asset:"
/// references, counting the asset itself (a prefab nesting nothing is 1 deep).
inline constexpr size_t MaxAssetNesting = 64;
/// Levels of objects in a built prefab or scene, the objects of nested prefabs included (a root is
/// level 1).
inline constexpr int MaxObjectDepth = 256;

/// Throws FieldError when arrays and objects in `json` nest more than `maxDepth` levels (`1` and
/// `"x"` are 0 deep, `{}` and `[1]` are 1 deep). Its path leads to the first value too deep
/// (shortened: the first levels, then "..."). Does not recurse, so it is safe on any parsed value;
/// call it before copying or dumping a document from outside.
void CheckDepth(const Json& json, size_t maxDepth = MaxJsonDepth);
/// CheckDepth without the exception: "<path>: <problem>" (or just the problem for the document
/// itself), empty when the value is shallow enough.
std::string DepthProblem(const Json& json, size_t maxDepth = MaxJsonDepth);

/// A path or name for a message, at most about `maxLength` characters: the start and the end with
/// "..." between. Control characters (a NUL included) are shown as \xNN.
std::string ShortForMessage(std::string_view text, size_t maxLength = 120);

} // namespace Content
} // namespace Engine
