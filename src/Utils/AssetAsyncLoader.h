#pragma once

#include "Engine/Content/Resources.h"
#include "Engine/Core/Log.h"
#include "Utils/IAssetAsyncLoader.h"

#include <functional>
#include <memory>
#include <string>

/// Loads one asset in a later frame and hands it to `assignAction`: the asset when it loaded as a
/// T, otherwise none (the reason is logged). The completion callback runs either way, so a boot
/// sequence never stalls on a bad asset.
template <class T> class AssetAsyncLoader final : public IAssetAsyncLoader
{
  public:
    using AssignAction = std::function<void(std::shared_ptr<const T>)>;

    AssetAsyncLoader(std::string assetPath, AssignAction assignAction)
        : _assetPath(std::move(assetPath)), _assignAction(std::move(assignAction))
    {
    }

    void StartLoading(std::function<void()> completeAction) override
    {
        _completeAction = std::move(completeAction);
        _loadingRequest = Engine::Resources::LoadAsync<T>(_assetPath);
        // The loader may be gone (its scene unloaded) before the request completes.
        std::weak_ptr<bool> alive = _alive;
        _loadingRequest->SetCompleted([this, alive] {
            if (!alive.expired())
                OnLoaded();
        });
    }

    bool IsLoading() const { return _loadingRequest != nullptr; }

  private:
    void OnLoaded()
    {
        // Drop the request first: callbacks may start another load on this loader.
        std::shared_ptr<Engine::ResourceRequest<T>> request = std::move(_loadingRequest);
        _loadingRequest = nullptr;
        if (!request->Succeeded())
            Engine::Log::Error("{}", request->Error());
        if (_assignAction)
            _assignAction(request->Asset());
        if (auto complete = std::move(_completeAction))
            complete();
    }

    std::string _assetPath;
    AssignAction _assignAction;
    std::function<void()> _completeAction;
    std::shared_ptr<Engine::ResourceRequest<T>> _loadingRequest;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
