#include "Engine/Content/Resources.h"

#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentLimits.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#ifndef SPIRE_CONTENT_DIR
#define SPIRE_CONTENT_DIR "content/Resources"
#endif

namespace Engine
{
namespace
{
struct CachedAsset
{
    std::shared_ptr<const void> asset;
    /// How deep its loads of other assets went, itself included (see Content::MaxAssetNesting).
    size_t depth = 1;
};

/// An asset whose loader is running; the loader may load others.
struct LoadFrame
{
    std::string key;
    /// Depth of the deepest asset it needed so far.
    size_t deepest = 0;
};

struct ResourceState
{
    std::filesystem::path root = SPIRE_CONTENT_DIR;
    std::map<std::pair<std::type_index, std::string>, CachedAsset> cache;
    std::vector<std::shared_ptr<ResourceRequestBase>> pending;
    std::vector<LoadFrame> loading;
    /// The error raised where assets nested too deep, while it unwinds through the loads above.
    std::optional<ContentError> tooDeep;
};

ResourceState& Res()
{
    static ResourceState state;
    return state;
}

void NoteDepth(ResourceState& s, size_t depth)
{
    if (!s.loading.empty())
        s.loading.back().deepest = std::max(s.loading.back().deepest, depth);
}

// "A -> B -> C", the middle left out of a long chain.
std::string Chain(const std::vector<LoadFrame>& loading, const std::string& last)
{
    std::vector<std::string_view> names;
    for (const LoadFrame& f : loading)
        names.push_back(f.key);
    names.push_back(last);
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (names.size() > 8 && i >= 3 && i + 3 < names.size())
        {
            if (i == 3)
                out += " -> ...";
            continue;
        }
        out += (out.empty() ? "" : " -> ") + std::string(names[i]);
    }
    return out;
}

// Pops the frame on every way out of the loader.
class LoadFrameEntry
{
  public:
    LoadFrameEntry(ResourceState& s, std::string key) : _s(s) { _s.loading.push_back({std::move(key), 0}); }
    ~LoadFrameEntry() { Pop(); }
    LoadFrameEntry(const LoadFrameEntry&) = delete;
    LoadFrameEntry& operator=(const LoadFrameEntry&) = delete;
    /// The depth of this asset; pops the frame.
    size_t Pop()
    {
        if (_popped)
            return 0;
        _popped = true;
        size_t depth = 1 + _s.loading.back().deepest;
        _s.loading.pop_back();
        return depth;
    }

  private:
    ResourceState& _s;
    bool _popped = false;
};
} // namespace

void Resources::SetRoot(std::filesystem::path root)
{
    Res().root = std::move(root);
}

const std::filesystem::path& Resources::Root()
{
    return Res().root;
}

std::string Resources::NormalizePath(std::string_view path)
{
    // Only the forms content itself writes are rewritten. Anything else is kept as written so that
    // NameProblem sees it: a backslash or a leading '/' is refused, never repaired into a name.
    for (std::string_view prefix : {"content/Resources/", "Resources/"})
    {
        if (path.starts_with(prefix))
        {
            path.remove_prefix(prefix.size());
            break;
        }
    }
    if (path.ends_with(".json"))
        path.remove_suffix(5);
    return std::string(path);
}

std::filesystem::path Resources::FileOf(std::string_view path)
{
    return Root() / (NormalizePath(path) + ".json");
}

std::string Resources::NameProblem(std::string_view name)
{
    if (name.empty())
        return "empty name";
    if (name.find('\0') != std::string_view::npos)
        return "contains a NUL character";
    if (name.find('\\') != std::string_view::npos)
        return "contains a backslash";
    if (name.front() == '/' || (name.size() >= 2 && name[1] == ':'))
        return "is an absolute path";
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == "..")
            return "leaves the content folder ('..')";
        if (part == ".")
            return "contains a '.' part";
        // "a//b" and "a/" name the same file as "a/b" and "a" under another cache key.
        if (part.empty())
            return "contains an empty part ('//' or a trailing '/')";
        start = end + 1;
    }
    return {};
}

bool Resources::CheckName(std::string_view name, std::string_view source)
{
    std::string problem = NameProblem(name);
    if (problem.empty())
        return true;
    Log::Error("{}: resource name '{}' refused: {}", source, Content::ShortForMessage(name), problem);
    return false;
}

bool Resources::Exists(std::string_view path)
{
    const std::string key = NormalizePath(path);
    std::error_code ec;
    return NameProblem(key).empty() && std::filesystem::is_regular_file(FileOf(key), ec);
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, std::string_view path, ErasedLoader loader)
{
    ResourceState& s = Res();
    std::string key = NormalizePath(path);
    if (key.empty())
        throw ContentError(Content::ShortForMessage(path), "", "empty asset path");
    // Names come from remote values, the command line and content: none may leave the root.
    if (std::string problem = NameProblem(key); !problem.empty())
        throw ContentError(Content::ShortForMessage(path), "", "asset name refused: " + problem);
    auto cacheKey = std::make_pair(type, key);
    if (auto it = s.cache.find(cacheKey); it != s.cache.end())
    {
        NoteDepth(s, it->second.depth);
        return it->second.asset;
    }

    const std::string display = key + ".json";
    if (s.loading.size() >= Content::MaxAssetNesting)
    {
        // Stop before going deeper; the loads above pass this error on as it is (see below).
        s.tooDeep = ContentError(display, "",
                                 "assets nest more than " + std::to_string(Content::MaxAssetNesting) +
                                     " levels deep: " + Chain(s.loading, key));
        throw *s.tooDeep;
    }
    std::ifstream in(FileOf(key), std::ios::binary);
    if (!in)
        throw ContentError(display, "", "file not found under " + Root().string());
    Json doc;
    try
    {
        // Comments are allowed: designers annotate content files.
        doc = Json::parse(in, nullptr, true, true);
    }
    catch (const Json::parse_error& e)
    {
        throw ContentError(display, "", Content::CleanJsonMessage(e.what()));
    }

    LoadFrameEntry frame(s, key);
    try
    {
        Content::CheckDepth(doc, Content::MaxJsonDepth);
        std::shared_ptr<const void> asset = loader(AssetSource{key, display, doc});
        const size_t depth = frame.Pop();
        // Deeper than allowed only through assets that were already cached.
        if (depth > Content::MaxAssetNesting)
            throw ContentError(display, "",
                               "assets nest " + std::to_string(depth) + " levels deep (at most " +
                                   std::to_string(Content::MaxAssetNesting) + ")");
        s.cache[cacheKey] = CachedAsset{asset, depth};
        NoteDepth(s, depth);
        if (s.loading.empty())
            s.tooDeep.reset();
        return asset;
    }
    catch (...)
    {
        frame.Pop();
        // A reference cycle may have cached this asset while it was still being checked.
        s.cache.erase(cacheKey);
        try
        {
            throw;
        }
        catch (const std::exception& e)
        {
            // Every load between the outermost and the one too deep would wrap the error once more
            // ("nested prefab 'X' is broken: ..."); they pass the original on instead, so the
            // message stays one wrap long.
            if (s.tooDeep)
            {
                std::optional<ContentError> tooDeep = s.tooDeep;
                if (s.loading.empty())
                    s.tooDeep.reset();
                else if (std::string_view(e.what()).find(tooDeep->what()) != std::string_view::npos)
                    throw *tooDeep;
            }
        }
        try
        {
            throw;
        }
        catch (const ContentError&)
        {
            throw;
        }
        catch (const FieldError& e)
        {
            throw ContentError(display, e.Path(), e.Problem());
        }
        catch (const Json::exception& e)
        {
            throw ContentError(display, "", Content::CleanJsonMessage(e.what()));
        }
        catch (const std::exception& e)
        {
            throw ContentError(display, "", e.what());
        }
    }
}

std::vector<std::string> Resources::ListAssets(std::string_view folder)
{
    std::vector<std::string> out;
    std::string base = NormalizePath(folder);
    // A folder may be written with its trailing '/', as asset patterns are.
    if (base.ends_with('/'))
        base.pop_back();
    if (!base.empty())
        if (std::string problem = NameProblem(base); !problem.empty())
            throw ContentError(Content::ShortForMessage(folder), "", "asset folder refused: " + problem);
    std::filesystem::path dir = base.empty() ? Root() : Root() / base;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return out;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json")
            continue;
        std::string rel = std::filesystem::relative(it->path(), Root(), ec).generic_string();
        out.push_back(NormalizePath(rel));
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::Enqueue(std::shared_ptr<ResourceRequestBase> request)
{
    Res().pending.push_back(std::move(request));
}

void Resources::ProcessAsync()
{
    ResourceState& s = Res();
    if (s.pending.empty())
        return;
    // Requests made by completion callbacks wait for the next frame.
    std::vector<std::shared_ptr<ResourceRequestBase>> batch;
    batch.swap(s.pending);
    for (auto& request : batch)
    {
        request->Complete();
        if (request->_completed)
        {
            try
            {
                request->_completed();
            }
            catch (const std::exception& e)
            {
                Log::Error("Completion of the load of '{}' failed: {}", request->Path(), e.what());
            }
        }
    }
}

int Resources::PendingAsyncCount()
{
    return static_cast<int>(Res().pending.size());
}

void Resources::ClearCache()
{
    Res().cache.clear();
}

namespace Content
{
std::string AssetPathOf(const void* asset)
{
    for (const auto& [key, value] : Res().cache)
        if (value.asset.get() == asset)
            return key.second;
    return {};
}
} // namespace Content

} // namespace Engine
