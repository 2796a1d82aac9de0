#pragma once

// How content values are read into C++ fields (records and component fields alike).
// FieldCodec<T> is the extension point: specialise it for a new field type with
//   static void Read(const Json& json, T& out);   // throw through Content::Fail on bad input
//   static void Write(Json& json, const T& value);
// Types without a specialisation are read with their nlohmann from_json.

#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine
{

using Json = nlohmann::json;

/// The parsed file handed to an AssetLoader.
struct AssetSource
{
    /// "Prefabs/Bullet".
    std::string assetPath;
    /// "Prefabs/Bullet.json", as errors name it.
    std::string file;
    const Json& json;
};

/// A bad value somewhere below the field being read. The path grows as the error unwinds through
/// records and containers ("patterns[0].weight"); the loader adds the file.
class FieldError : public std::runtime_error
{
  public:
    FieldError(std::string path, std::string problem);
    const std::string& Path() const { return _path; }
    const std::string& Problem() const { return _problem; }
    /// Adds an outer segment: a key ("levels") or an index ("[3]").
    void Prepend(std::string_view segment);

  private:
    std::string _path;
    std::string _problem;
};

namespace Content
{

[[noreturn]] void Fail(std::string problem);
/// Fails with "number out of range: 1e+39 (at most ±3.40282e+38)".
[[noreturn]] void FailNumberRange(const Json& json, double largest);
/// "a string", "a number (0.5)", "an object", ... for messages.
std::string Describe(const Json& json);
/// Joins JSON path segments: "a" + "b" -> "a.b", "a" + "[2]" -> "a[2]".
std::string JoinPath(std::string_view outer, std::string_view inner);
/// nlohmann's message without its "[json.exception...]" prefix.
std::string CleanJsonMessage(const char* what);
/// Readable C++ type name for messages (the registered name for components).
std::string TypeDisplayName(const std::type_info& type);

/// Runs `read`, prefixing any error it raises with `segment`.
template <class F> void At(std::string_view segment, F&& read)
{
    try
    {
        read();
    }
    catch (FieldError& e)
    {
        e.Prepend(segment);
        throw;
    }
    catch (const nlohmann::json::exception& e)
    {
        throw FieldError(std::string(segment), CleanJsonMessage(e.what()));
    }
}

/// Resolves "@Path" references while component fields are applied; null elsewhere.
class ReferenceScope
{
  public:
    virtual ~ReferenceScope() = default;
    /// The object the path names (without the '@'); fails through Fail() when there is none.
    virtual GameObject& Resolve(std::string_view path) const = 0;

    static const ReferenceScope* Current();

    /// Makes a scope current for its lifetime.
    class Use
    {
      public:
        explicit Use(const ReferenceScope& scope);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

      private:
        const ReferenceScope* _previous = nullptr;
    };
};

/// The object named by a "@Path" string (or null for JSON null).
GameObject* ReadObjectReference(const Json& json);
/// The asset path of an "asset:Path" string (empty for JSON null); checks that the asset exists.
std::string ReadAssetPath(const Json& json);

template <class T> T* ReadReference(const Json& json)
{
    GameObject* go = ReadObjectReference(json);
    if (!go)
        return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return go;
    else if constexpr (std::is_same_v<T, Transform>)
        return &go->GetTransform();
    else
    {
        T* found = go->GetComponent<T>();
        if (!found)
            Fail("'" + json.get<std::string>() + "' has no " + TypeDisplayName(typeid(T)) + " component");
        return found;
    }
}

} // namespace Content

template <class T> struct FieldCodec
{
    static void Read(const Json& json, T& out) { json.get_to(out); }
    static void Write(Json& json, const T& value) { json = value; }
};

template <> struct FieldCodec<bool>
{
    static void Read(const Json& json, bool& out)
    {
        if (!json.is_boolean())
            Content::Fail("expected true or false, got " + Content::Describe(json));
        out = json.get<bool>();
    }
    static void Write(Json& json, bool value) { json = value; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T>
{
    static void Read(const Json& json, T& out)
    {
        // 3.0 is accepted: hand-edited numbers often carry a decimal point.
        if (json.is_number_float())
        {
            double d = json.get<double>();
            // Compared as doubles first: converting a double outside long long's range is undefined.
            if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
                OutOfRange(json);
            if (d != static_cast<double>(static_cast<long long>(d)))
                Content::Fail("expected an integer, got " + Content::Describe(json));
            Check(static_cast<long long>(d), json);
            out = static_cast<T>(d);
            return;
        }
        if (json.is_number_unsigned())
        {
            auto v = json.get<unsigned long long>();
            if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                OutOfRange(json);
            out = static_cast<T>(v);
            return;
        }
        if (!json.is_number_integer())
            Content::Fail("expected an integer, got " + Content::Describe(json));
        long long v = json.get<long long>();
        Check(v, json);
        out = static_cast<T>(v);
    }
    static void Write(Json& json, T value) { json = value; }

  private:
    static void Check(long long v, const Json& json)
    {
        if constexpr (std::is_signed_v<T>)
        {
            if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                v > static_cast<long long>(std::numeric_limits<T>::max()))
                OutOfRange(json);
        }
        else if (v < 0 || static_cast<unsigned long long>(v) > std::numeric_limits<T>::max())
            OutOfRange(json);
    }
    // A number dumps to a few characters whatever was written ("1e+300"), never the source text.
    [[noreturn]] static void OutOfRange(const Json& json)
    {
        Content::Fail("integer out of range: " + json.dump() + " (" + std::to_string(std::numeric_limits<T>::min()) +
                      ".." + std::to_string(std::numeric_limits<T>::max()) + ")");
    }
};

/// Content numbers are finite: a value beyond the type's range is an error, not an infinity.
template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T>
{
    static void Read(const Json& json, T& out)
    {
        if (!json.is_number())
            Content::Fail("expected a number, got " + Content::Describe(json));
        const double d = json.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            Content::FailNumberRange(json, static_cast<double>(std::numeric_limits<T>::max()));
        out = static_cast<T>(d);
    }
    static void Write(Json& json, T value) { json = value; }
};

/// Enums are written as their integer value.
template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T>
{
    static void Read(const Json& json, T& out)
    {
        std::underlying_type_t<T> v{};
        FieldCodec<std::underlying_type_t<T>>::Read(json, v);
        out = static_cast<T>(v);
    }
    static void Write(Json& json, T value) { json = static_cast<std::underlying_type_t<T>>(value); }
};

template <> struct FieldCodec<std::string>
{
    static void Read(const Json& json, std::string& out)
    {
        if (!json.is_string())
            Content::Fail("expected a string, got " + Content::Describe(json));
        out = json.get<std::string>();
    }
    static void Write(Json& json, const std::string& value) { json = value; }
};

template <class T> struct FieldCodec<std::vector<T>>
{
    static void Read(const Json& json, std::vector<T>& out)
    {
        if (!json.is_array())
            Content::Fail("expected an array, got " + Content::Describe(json));
        std::vector<T> result;
        result.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i)
        {
            T item{};
            Content::At("[" + std::to_string(i) + "]", [&] { FieldCodec<T>::Read(json[i], item); });
            result.push_back(std::move(item));
        }
        out = std::move(result);
    }
    static void Write(Json& json, const std::vector<T>& value)
    {
        json = Json::array();
        for (const T& item : value)
            FieldCodec<T>::Write(json.emplace_back(), item);
    }
};

template <class T, size_t N> struct FieldCodec<std::array<T, N>>
{
    static void Read(const Json& json, std::array<T, N>& out)
    {
        if (!json.is_array() || json.size() != N)
            Content::Fail("expected an array of " + std::to_string(N) + ", got " + Content::Describe(json));
        for (size_t i = 0; i < N; ++i)
            Content::At("[" + std::to_string(i) + "]", [&] { FieldCodec<T>::Read(json[i], out[i]); });
    }
    static void Write(Json& json, const std::array<T, N>& value)
    {
        json = Json::array();
        for (const T& item : value)
            FieldCodec<T>::Write(json.emplace_back(), item);
    }
};

template <class Map> struct StringMapCodec
{
    using Value = typename Map::mapped_type;
    static void Read(const Json& json, Map& out)
    {
        if (!json.is_object())
            Content::Fail("expected an object, got " + Content::Describe(json));
        Map result;
        for (auto it = json.begin(); it != json.end(); ++it)
        {
            if (it.key().starts_with("//"))
                continue;
            Value item{};
            Content::At(it.key(), [&] { FieldCodec<Value>::Read(it.value(), item); });
            result.emplace(it.key(), std::move(item));
        }
        out = std::move(result);
    }
    static void Write(Json& json, const Map& value)
    {
        json = Json::object();
        for (const auto& [key, item] : value)
            FieldCodec<Value>::Write(json[key], item);
    }
};
template <class T> struct FieldCodec<std::map<std::string, T>> : StringMapCodec<std::map<std::string, T>>
{
};
template <class T>
struct FieldCodec<std::unordered_map<std::string, T>> : StringMapCodec<std::unordered_map<std::string, T>>
{
};

/// Null (or absent) leaves it empty.
template <class T> struct FieldCodec<std::optional<T>>
{
    static void Read(const Json& json, std::optional<T>& out)
    {
        if (json.is_null())
        {
            out.reset();
            return;
        }
        T value{};
        FieldCodec<T>::Read(json, value);
        out = std::move(value);
    }
    static void Write(Json& json, const std::optional<T>& value)
    {
        if (value)
            FieldCodec<T>::Write(json, *value);
        else
            json = nullptr;
    }
};

/// "@Child/Path" inside the same prefab (component fields only), or null.
template <class T> struct FieldCodec<Ref<T>>
{
    static void Read(const Json& json, Ref<T>& out) { out = Ref<T>(Content::ReadReference<T>(json)); }
    // An instance has no path back into its file; references are written as null.
    static void Write(Json& json, const Ref<T>&) { json = nullptr; }
};

template <class T>
requires std::is_class_v<T>
struct FieldCodec<T*>
{
    static void Read(const Json& json, T*& out) { out = Content::ReadReference<T>(json); }
    static void Write(Json& json, T*) { json = nullptr; }
};

/// "asset:Prefabs/Bullet" (a prefab or a record type), or null. Loaded when the field is read.
template <class T> struct FieldCodec<std::shared_ptr<const T>>
{
    static void Read(const Json& json, std::shared_ptr<const T>& out)
    {
        std::string path = Content::ReadAssetPath(json);
        if (path.empty())
        {
            out = nullptr;
            return;
        }
        try
        {
            out = Resources::Load<T>(path);
        }
        catch (const std::exception& e)
        {
            Content::Fail("asset '" + path + "' failed to load: " + e.what());
        }
    }
    static void Write(Json& json, const std::shared_ptr<const T>& value);
};

// Engine math types. Vector2/3/4: [x, y(, z, w)] or {"x": .., "y": ..}. Quaternion: Euler degrees
// [x, y, z]. Color: [r, g, b(, a)], {"r": ..} or "#RRGGBB(AA)". AnimationCurve: {"keys": [[time,
// value, inTangent, outTangent], ..]} or [[time, value], ..]; a tangent may be "Infinity" (a step).
void from_json(const Json& json, Vector2& out);
void from_json(const Json& json, Vector3& out);
void from_json(const Json& json, Vector4& out);
void from_json(const Json& json, Quaternion& out);
void from_json(const Json& json, Color& out);
void from_json(const Json& json, Keyframe& out);
void from_json(const Json& json, AnimationCurve& out);
void to_json(Json& json, const Vector2& value);
void to_json(Json& json, const Vector3& value);
void to_json(Json& json, const Vector4& value);
void to_json(Json& json, const Quaternion& value);
void to_json(Json& json, const Color& value);
void to_json(Json& json, const Keyframe& value);
void to_json(Json& json, const AnimationCurve& value);

namespace Content
{
/// The asset path a loaded asset came from, or empty.
std::string AssetPathOf(const void* asset);
} // namespace Content

template <class T> void FieldCodec<std::shared_ptr<const T>>::Write(Json& json, const std::shared_ptr<const T>& value)
{
    std::string path = value ? Content::AssetPathOf(value.get()) : std::string();
    if (path.empty())
        json = nullptr;
    else
        json = "asset:" + path;
}

/// Records: read the whole file with the record type's FieldCodec (its from_json).
template <class T> struct AssetLoader
{
    static std::shared_ptr<const T> Load(const AssetSource& source)
    {
        auto asset = std::make_shared<T>();
        FieldCodec<T>::Read(source.json, *asset);
        return asset;
    }
};

} // namespace Engine
