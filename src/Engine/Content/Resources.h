#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine
{

struct AssetSource;

/// How an asset type is built from its parsed file. The general definition (typed records read with
/// from_json) lives in "Engine/Content/FieldCodec.h", which every record header reaches through
/// "Engine/Content/Record.h"; Prefab and SceneAsset specialise it in "Engine/Content/Prefab.h".
template <class T> struct AssetLoader;

class ResourceRequestBase;
template <class T> class ResourceRequest;

/// Content assets under the content root: `<root>/<path>.json`. Loaded assets are shared and
/// immutable, cached per (type, path) until ClearCache. Main thread only.
///
/// An asset path is relative to the root without the extension ("Prefabs/Bullet"). A trailing
/// ".json" and a leading "content/Resources/" or "Resources/" (the form the level recipes store)
/// are accepted too. Every load refuses a name NameProblem finds fault with, so no name (from a
/// remote value, the command line or a reference in content) opens a file outside the root.
/// Loads nest at most Content::MaxAssetNesting deep and documents Content::MaxJsonDepth deep
/// ("Engine/Content/ContentLimits.h").
class Resources
{
  public:
    static void SetRoot(std::filesystem::path root);
    /// Defaults to the content tree the binary was built from.
    static const std::filesystem::path& Root();
    /// False for a name NameProblem refuses.
    static bool Exists(std::string_view path);
    /// Why `name` cannot name an asset, or empty when it can. Names that come from outside the
    /// content (remote values, the command line, references in content) must stay under the root:
    /// relative, no "." or ".." parts, no empty parts ("a//b", "a/"), no backslashes, no drive or
    /// absolute path, no NUL.
    static std::string NameProblem(std::string_view name);
    /// NameProblem, logged as an error that names where the name came from (for example
    /// "remote value 'levels_config_path'"). True when the name is safe to load.
    static bool CheckName(std::string_view name, std::string_view source);
    /// The canonical asset path: "content/Resources/Chunks/A.json" -> "Chunks/A". Only strips those
    /// prefixes and the extension; it never makes a name safe (see NameProblem).
    static std::string NormalizePath(std::string_view path);
    /// Full file name of an asset. Does not check the name: call CheckName first with a name from
    /// outside before opening the file yourself.
    static std::filesystem::path FileOf(std::string_view path);

    /// Loads (or returns the cached) asset. Throws ContentError naming the file and the field (or
    /// the refused name and why).
    template <class T> static std::shared_ptr<const T> Load(std::string_view path)
    {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path, &LoadThunk<T>));
    }

    template <class T> static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path);

    /// Every asset under the folder (recursive), sorted by asset path; the string is the asset path.
    /// A missing folder gives an empty list. Throws on the first bad asset.
    template <class T>
    static std::vector<std::pair<std::string, std::shared_ptr<const T>>> LoadAll(std::string_view folder)
    {
        std::vector<std::pair<std::string, std::shared_ptr<const T>>> out;
        for (std::string& path : ListAssets(folder))
        {
            auto asset = Load<T>(path);
            out.emplace_back(std::move(path), std::move(asset));
        }
        return out;
    }

    /// Asset paths of every .json under the folder (recursive), sorted. "" is the whole root; a
    /// trailing '/' is allowed. Throws ContentError for a folder name NameProblem refuses.
    static std::vector<std::string> ListAssets(std::string_view folder);

    /// Completes the asynchronous requests made before this call. The frame loop calls it once at
    /// the start of every frame, so a request made during frame N completes at the start of N+1.
    static void ProcessAsync();
    static int PendingAsyncCount();

    /// Forgets cached assets; those still held elsewhere stay alive. Pending requests still complete.
    static void ClearCache();

    using ErasedLoader = std::shared_ptr<const void> (*)(const AssetSource& source);
    static std::shared_ptr<const void> LoadErased(std::type_index type, std::string_view path, ErasedLoader loader);

  private:
    template <class T> static std::shared_ptr<const void> LoadThunk(const AssetSource& source)
    {
        return AssetLoader<T>::Load(source);
    }
    static void Enqueue(std::shared_ptr<ResourceRequestBase> request);
};

/// A load that completes in a later frame (see Resources::ProcessAsync).
class ResourceRequestBase
{
  public:
    virtual ~ResourceRequestBase() = default;
    bool IsDone() const { return _done; }
    /// Done without an error.
    bool Succeeded() const { return _done && _error.empty(); }
    /// The ContentError message when the load failed; empty otherwise.
    const std::string& Error() const { return _error; }
    /// 0 until the request completes, then 1.
    float Progress() const { return _done ? 1.0f : 0.0f; }
    const std::string& Path() const { return _path; }
    /// Called once when the request completes (after IsDone turns true).
    void SetCompleted(std::function<void()> callback) { _completed = std::move(callback); }

  protected:
    explicit ResourceRequestBase(std::string path) : _path(std::move(path)) {}
    virtual void Complete() = 0;

    std::string _path;
    std::string _error;
    bool _done = false;

  private:
    friend class Resources;
    std::function<void()> _completed;
};

template <class T> class ResourceRequest final : public ResourceRequestBase
{
  public:
    explicit ResourceRequest(std::string path) : ResourceRequestBase(std::move(path)) {}
    /// Null until done, and when the load failed.
    const std::shared_ptr<const T>& Asset() const { return _asset; }

  private:
    void Complete() override
    {
        try
        {
            _asset = Resources::Load<T>(_path);
        }
        catch (const std::exception& e)
        {
            _error = e.what();
        }
        _done = true;
    }

    std::shared_ptr<const T> _asset;
};

template <class T> std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync(std::string_view path)
{
    auto request = std::make_shared<ResourceRequest<T>>(std::string(path));
    Enqueue(request);
    return request;
}

} // namespace Engine
