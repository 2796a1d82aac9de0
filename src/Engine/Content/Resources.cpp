#include "Engine/Content/Resources.h"

#include "Engine/Content/ContentError.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#ifndef SPIRE_CONTENT_DIR
#define SPIRE_CONTENT_DIR "content/Resources"
#endif

namespace Engine
{
namespace
{
struct ResourceState
{
    std::filesystem::path root = SPIRE_CONTENT_DIR;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
    std::vector<std::shared_ptr<ResourceRequestBase>> pending;
};

ResourceState& S()
{
    static ResourceState state;
    return state;
}
} // namespace

void Resources::SetRoot(std::filesystem::path root)
{
    S().root = std::move(root);
}

const std::filesystem::path& Resources::Root()
{
    return S().root;
}

std::string Resources::NormalizePath(std::string_view path)
{
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    std::string_view v(p);
    for (std::string_view prefix : {"content/Resources/", "Resources/"})
        if (v.starts_with(prefix))
            v.remove_prefix(prefix.size());
    while (v.starts_with("/"))
        v.remove_prefix(1);
    if (v.ends_with(".json"))
        v.remove_suffix(5);
    while (v.ends_with("/"))
        v.remove_suffix(1);
    return std::string(v);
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
        start = end + 1;
    }
    return {};
}

bool Resources::CheckName(std::string_view name, std::string_view source)
{
    std::string problem = NameProblem(name);
    if (problem.empty())
        return true;
    std::string shown(name.substr(0, 120));
    Log::Error("{}: resource name '{}' refused: {}", source, shown, problem);
    return false;
}

bool Resources::Exists(std::string_view path)
{
    std::error_code ec;
    return !NormalizePath(path).empty() && std::filesystem::is_regular_file(FileOf(path), ec);
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, std::string_view path, ErasedLoader loader)
{
    ResourceState& s = S();
    std::string key = NormalizePath(path);
    auto cacheKey = std::make_pair(type, key);
    if (auto it = s.cache.find(cacheKey); it != s.cache.end())
        return it->second;

    const std::string display = key + ".json";
    if (key.empty())
        throw ContentError(std::string(path), "", "empty asset path");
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

    try
    {
        std::shared_ptr<const void> asset = loader(AssetSource{key, display, doc});
        s.cache[cacheKey] = asset;
        return asset;
    }
    catch (...)
    {
        // A reference cycle may have cached this asset while it was still being checked.
        s.cache.erase(cacheKey);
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
    S().pending.push_back(std::move(request));
}

void Resources::ProcessAsync()
{
    ResourceState& s = S();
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
    return static_cast<int>(S().pending.size());
}

void Resources::ClearCache()
{
    S().cache.clear();
}

namespace Content
{
std::string AssetPathOf(const void* asset)
{
    for (const auto& [key, value] : S().cache)
        if (value.get() == asset)
            return key.second;
    return {};
}
} // namespace Content

} // namespace Engine
