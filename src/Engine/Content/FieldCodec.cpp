/*
 * Turns parsed JSON into engine values and back, and builds the error text for values that don't
 * fit. A reader reports a problem through Fail with an empty path, and each At the exception
 * passes through puts its own segment in front, so the full path exists only once the error has
 * unwound. The from_json functions for vectors, colours and curves share ReadComponents,
 * FieldNumber and Tangent, which rely on FieldCodec from the header for number checks. Object
 * references also depend on one shared pointer, the current ReferenceScope, so a
 * ReferenceScope::Use must be alive while they are read.
 */
#include "Engine/Content/FieldCodec.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentLimits.h"
#include "Engine/Content/Record.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>

namespace Engine
{

// The base class copies the problem before the member initialiser moves it. what() therefore
// returns the problem alone; the path has to be taken from Path().
FieldError::FieldError(std::string path, std::string problem)
    : std::runtime_error(problem), _path(std::move(path)), _problem(std::move(problem))
{
}

void FieldError::Prepend(std::string_view segment)
{
    // Segments arrive innermost first. "weight" becomes "[0].weight" and then "patterns[0].weight"
    // as the error passes the index and then the key.
    _path = Content::JoinPath(segment, _path);
}

namespace Content
{

void Fail(std::string problem)
{
    // The path starts empty because the code that finds a bad value doesn't know where it sits;
    // the enclosing At calls supply that.
    throw FieldError({}, std::move(problem));
}

void FailNumberRange(const Json& json, double largest)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", largest);
    Fail("number out of range: " + json.dump() + " (at most ±" + text + ")");
}

std::string Describe(const Json& json)
{
    switch (json.type())
    {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return json.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            std::string_view text = json.get_ref<const std::string&>();
            // Long strings are shortened so the message stays readable: 41 bytes or more show the
            // first 37 followed by "...", while exactly 40 are not cut here.
            const bool cut = text.size() > 40;
            std::string shown = ShortForMessage(cut ? text.substr(0, 37) : text, 200) + (cut ? "..." : "");
            return "a string (\"" + shown + "\")";
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number (" + json.dump() + ")";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array of " + std::to_string(json.size());
        default:
            return "an unsupported value";
    }
}

std::string JoinPath(std::string_view outer, std::string_view inner)
{
    if (outer.empty())
        return std::string(inner);
    if (inner.empty())
        return std::string(outer);
    // An index attaches directly to its container, giving "a[2]" rather than "a.[2]".
    if (inner.front() == '[')
        return std::string(outer) + std::string(inner);
    return std::string(outer) + "." + std::string(inner);
}

std::string CleanJsonMessage(const char* what)
{
    std::string_view text(what);
    if (text.starts_with("[json.exception."))
    {
        // "[json.exception.type_error.302] type must be string" becomes "type must be string".
        // Without a closing bracket the text is kept whole.
        size_t close = text.find("] ");
        if (close != std::string_view::npos)
            text.remove_prefix(close + 2);
    }
    return std::string(text);
}

std::string TypeDisplayName(const std::type_info& type)
{
    if (const ComponentType* registered = ComponentRegistry::Find(std::type_index(type)))
        return registered->Name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, after the
    // name has been copied. On failure the raw type name is used and free receives null, which
    // does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

namespace
{
// Returns a reference to the pointer itself, so that Use can replace it as well as read it.
const ReferenceScope*& CurrentScope()
{
    static const ReferenceScope* scope = nullptr;
    return scope;
}
} // namespace

const ReferenceScope* ReferenceScope::Current()
{
    return CurrentScope();
}

// Remembers the scope that was current, so scopes can nest. Only the address is stored: the scope
// must outlive this Use.
ReferenceScope::Use::Use(const ReferenceScope& scope) : _previous(CurrentScope())
{
    CurrentScope() = &scope;
}

ReferenceScope::Use::~Use()
{
    // Uses must end in the reverse order of their creation, or an older scope would be put back
    // too early.
    CurrentScope() = _previous;
}

GameObject* ReadObjectReference(const Json& json)
{
    if (json.is_null())
        return nullptr;
    if (!json.is_string() || !json.get_ref<const std::string&>().starts_with("@"))
        Fail("expected a reference \"@Child/Path\" (or null), got " + Describe(json));
    const ReferenceScope* scope = ReferenceScope::Current();
    if (!scope)
        Fail("object references (\"@...\") only work in prefab and scene component fields");
    // Drops the "@" before resolving. The view points into the JSON string, so it is valid only as
    // long as that value lives.
    return &scope->Resolve(std::string_view(json.get_ref<const std::string&>()).substr(1));
}

std::string ReadAssetPath(const Json& json)
{
    if (json.is_null())
        return {};
    constexpr std::string_view prefix = "asset:";
    if (!json.is_string() || !json.get_ref<const std::string&>().starts_with(prefix))
        Fail("expected an asset reference \"asset:Folder/Name\" (or null), got " + Describe(json));
    const std::string_view written = std::string_view(json.get_ref<const std::string&>()).substr(prefix.size());
    std::string path = Resources::NormalizePath(written);
    // An empty return value means null, that is, no asset. A reference that normalises to nothing
    // must fail here, or it would pass for a deliberate null.
    if (path.empty())
        Fail("empty asset reference");
    if (std::string problem = Resources::NameProblem(path); !problem.empty())
        Fail("asset name '" + ShortForMessage(written) + "' refused: " + problem);
    if (!Resources::Exists(path))
        Fail("asset '" + path + "' does not exist");
    return path;
}

// Rejects keys that are not in `fields`, which catches misspellings. Absent fields are not
// reported, and keys starting with "//" are skipped as comments.
void CheckRecordKeys(const Json& json, std::initializer_list<std::string_view> fields, const char* typeName)
{
    if (!json.is_object())
        Fail(std::string("expected an object (") + typeName + "), got " + Describe(json));
    for (auto it = json.begin(); it != json.end(); ++it)
    {
        const std::string& key = it.key();
        if (key.starts_with("//"))
            continue;
        bool known = false;
        for (std::string_view f : fields)
            known = known || f == key;
        if (known)
            continue;
        std::string list;
        for (std::string_view f : fields)
            list += (list.empty() ? "" : ", ") + std::string(f);
        // Thrown directly instead of through Fail so that the offending key becomes the innermost
        // path segment.
        throw FieldError(key, std::string("unknown field of ") + typeName + " (fields: " + list + ")");
    }
}

namespace
{
float FieldNumber(const Json& json, std::string_view segment)
{
    float v = 0.0f;
    At(segment, [&] { FieldCodec<float>::Read(json, v); });
    return v;
}

// [a, b, ...] with between min and max numbers, or {"x": .., ...} with keys among `names`.
template <size_t N> void ReadComponents(const Json& json, const char* const (&names)[N], size_t minCount, float* out)
{
    if (json.is_array())
    {
        if (json.size() < minCount || json.size() > N)
        {
            std::string expected =
                minCount == N ? std::to_string(N) : std::to_string(minCount) + " to " + std::to_string(N);
            Fail("expected " + expected + " numbers, got " + Describe(json));
        }
        // Entries beyond the array's length keep what the caller put in `out`, so the caller's
        // initial values act as defaults: [1, 0, 0] read as a colour leaves alpha at 1.
        for (size_t i = 0; i < json.size(); ++i)
            out[i] = FieldNumber(json[i], "[" + std::to_string(i) + "]");
        return;
    }
    // The object form has no minimum count: {"y": 2} read as a Vector2 gives (0, 2).
    if (json.is_object())
    {
        for (auto it = json.begin(); it != json.end(); ++it)
        {
            if (it.key().starts_with("//"))
                continue;
            size_t i = 0;
            while (i < N && it.key() != names[i])
                ++i;
            if (i == N)
                throw FieldError(it.key(), "unknown component");
            out[i] = FieldNumber(it.value(), it.key());
        }
        return;
    }
    Fail("expected an array of numbers, got " + Describe(json));
}

// JSON has no literal for infinity and the float codec refuses non-finite numbers, so infinite
// tangents are spelled as strings. Any other string falls through to FieldNumber, which fails with
// the segment in the path.
float Tangent(const Json& json, std::string_view segment)
{
    if (json.is_string())
    {
        const std::string& s = json.get_ref<const std::string&>();
        if (s == "Infinity" || s == "inf")
            return std::numeric_limits<float>::infinity();
        if (s == "-Infinity" || s == "-inf")
            return -std::numeric_limits<float>::infinity();
    }
    return FieldNumber(json, segment);
}

Json TangentJson(float v)
{
    // nlohmann would dump an infinite number as null, which Tangent could not read back; the
    // strings survive the round trip.
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    return v;
}
} // namespace

} // namespace Content

void from_json(const Json& json, Vector2& out)
{
    static const char* const names[] = {"x", "y"};
    float v[2] = {0.0f, 0.0f};
    Content::ReadComponents(json, names, 2, v);
    out = {v[0], v[1]};
}

void from_json(const Json& json, Vector3& out)
{
    static const char* const names[] = {"x", "y", "z"};
    // [x, y] is allowed: a 2D offset with z = 0.
    float v[3] = {0.0f, 0.0f, 0.0f};
    Content::ReadComponents(json, names, 2, v);
    out = {v[0], v[1], v[2]};
}

void from_json(const Json& json, Vector4& out)
{
    static const char* const names[] = {"x", "y", "z", "w"};
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Content::ReadComponents(json, names, 4, v);
    out = {v[0], v[1], v[2], v[3]};
}

void from_json(const Json& json, Quaternion& out)
{
    // The size is checked before the elements are indexed. Unlike the vectors, a rotation has no
    // object form.
    if (!json.is_array() || json.size() != 3)
        Content::Fail("expected Euler angles in degrees [x, y, z], got " + Content::Describe(json));
    out = Quaternion::Euler(Content::FieldNumber(json[0], "[0]"), Content::FieldNumber(json[1], "[1]"),
                            Content::FieldNumber(json[2], "[2]"));
}

void from_json(const Json& json, Color& out)
{
    if (json.is_string())
    {
        Color c{};
        if (!Color::TryParseHtml(json.get_ref<const std::string&>().c_str(), c))
            Content::Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Content::Describe(json));
        out = c;
        return;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    // Alpha starts at 1, so a colour written without it is opaque.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Content::ReadComponents(json, names, 3, v);
    out = {v[0], v[1], v[2], v[3]};
}

void from_json(const Json& json, Keyframe& out)
{
    // Whatever the JSON leaves out keeps the value from this fresh key, not what `out` held
    // before. That covers the tangents of a two-number key and any field missing from the object
    // form.
    Keyframe k{};
    if (json.is_array())
    {
        // Three numbers are refused: tangents come as a pair or not at all.
        if (json.size() != 2 && json.size() != 4)
            Content::Fail("expected a key [time, value] or [time, value, inTangent, outTangent], got " +
                          Content::Describe(json));
        k.time = Content::FieldNumber(json[0], "[0]");
        k.value = Content::FieldNumber(json[1], "[1]");
        if (json.size() == 4)
        {
            k.inTangent = Content::Tangent(json[2], "[2]");
            k.outTangent = Content::Tangent(json[3], "[3]");
        }
    }
    else if (json.is_object())
    {
        for (auto it = json.begin(); it != json.end(); ++it)
        {
            const std::string& key = it.key();
            if (key == "time")
                k.time = Content::FieldNumber(it.value(), key);
            else if (key == "value")
                k.value = Content::FieldNumber(it.value(), key);
            else if (key == "inTangent")
                k.inTangent = Content::Tangent(it.value(), key);
            else if (key == "outTangent")
                k.outTangent = Content::Tangent(it.value(), key);
            else if (!key.starts_with("//"))
                throw FieldError(key, "unknown field of a key (fields: time, value, inTangent, outTangent)");
        }
    }
    else
        Content::Fail("expected a key [time, value, inTangent, outTangent], got " + Content::Describe(json));
    out = k;
}

void from_json(const Json& json, AnimationCurve& out)
{
    // Points at the array of keys: the value itself in the bare form, or its "keys" member in the
    // object form.
    const Json* keys = &json;
    if (json.is_object())
    {
        // Unknown keys are checked before "keys" is looked up, so a misspelled {"key": []} is
        // reported by name rather than as a missing "keys".
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "keys" && !it.key().starts_with("//"))
                throw FieldError(it.key(), "unknown field of a curve (fields: keys)");
        auto it = json.find("keys");
        if (it == json.end())
            Content::Fail("a curve needs \"keys\"");
        keys = &*it;
    }
    std::vector<Keyframe> frames;
    // The segment follows the form that was written: a bad third key is reported under "[2]" for a
    // bare array and under "keys[2]" for an object. A value that is neither fails in the vector
    // codec.
    Content::At(keys == &json ? "" : "keys", [&] { FieldCodec<std::vector<Keyframe>>::Read(*keys, frames); });
    out = AnimationCurve(std::move(frames));
}

void to_json(Json& json, const Vector2& value)
{
    json = Json::array({value.x, value.y});
}

void to_json(Json& json, const Vector3& value)
{
    json = Json::array({value.x, value.y, value.z});
}

void to_json(Json& json, const Vector4& value)
{
    json = Json::array({value.x, value.y, value.z, value.w});
}

void to_json(Json& json, const Quaternion& value)
{
    // Written as the three Euler angles the reader expects. They are worked out from the rotation,
    // so they need not match the numbers originally typed.
    Vector3 e = value.EulerAngles();
    json = Json::array({e.x, e.y, e.z});
}

void to_json(Json& json, const Color& value)
{
    json = Json::array({value.r, value.g, value.b, value.a});
}

void to_json(Json& json, const Keyframe& value)
{
    // Uses the four-element form even when the key was read from two numbers, so the tangents are
    // kept.
    json = Json::array(
        {value.time, value.value, Content::TangentJson(value.inTangent), Content::TangentJson(value.outTangent)});
}

void to_json(Json& json, const AnimationCurve& value)
{
    Json keys = Json::array();
    // emplace_back adds a null element and returns a reference to it, which to_json then fills in
    // place.
    for (const Keyframe& k : value.Keys())
        to_json(keys.emplace_back(), k);
    json = Json::object({{"keys", std::move(keys)}});
}

} // namespace Engine
