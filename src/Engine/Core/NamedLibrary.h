#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// Named assets built in code on first use (meshes, synthesised sounds): the engine's own, the
/// makers the game adds at start-up, and finished assets registered later. `T` must have
/// `const std::string& Name() const`.
template <class T> class NamedLibrary
{
  public:
    using Maker = std::function<std::shared_ptr<T>()>;

    explicit NamedLibrary(std::map<std::string, Maker, std::less<>> makers = {}) : _makers(std::move(makers)) {}

    /// Builds the asset the first time it is asked for; null for an unknown name.
    const T* Find(std::string_view name)
    {
        if (auto it = _built.find(name); it != _built.end())
            return it->second.get();
        auto maker = _makers.find(name);
        if (maker == _makers.end())
            return nullptr;
        auto [it, added] = _built.emplace(std::string(name), maker->second());
        return it->second.get();
    }

    /// Every name, built or not, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [name, maker] : _makers)
            names.push_back(name);
        for (const auto& [name, asset] : _built)
            if (!_makers.contains(name))
                names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    /// Adds a maker, run the first time `name` is asked for; false (and nothing changes) when the
    /// name is taken or there is no maker.
    bool Add(std::string name, Maker maker)
    {
        if (!maker || _makers.contains(name) || _built.contains(name))
            return false;
        _makers.emplace(std::move(name), std::move(maker));
        return true;
    }

    /// Adds an asset under its own name; false when the name is taken.
    bool Register(std::shared_ptr<const T> asset)
    {
        if (!asset)
            return false;
        if (_makers.contains(asset->Name()) || _built.contains(asset->Name()))
            return false;
        std::string name = asset->Name();
        _built.emplace(std::move(name), std::move(asset));
        return true;
    }

    /// Builds everything now (start-up, so the first use does not stall a frame).
    void BuildAll()
    {
        for (const auto& [name, maker] : _makers)
            Find(name);
    }

  private:
    std::map<std::string, Maker, std::less<>> _makers;
    std::map<std::string, std::shared_ptr<const T>, std::less<>> _built;
};

} // namespace Engine
