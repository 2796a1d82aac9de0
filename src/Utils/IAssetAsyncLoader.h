#pragma once

#include <functional>

class IAssetAsyncLoader
{
  public:
    virtual ~IAssetAsyncLoader() = default;
    /// Starts the load; `completeAction` runs once, on the main thread, when it has finished.
    virtual void StartLoading(std::function<void()> completeAction) = 0;
};
