#include "UI/ScreenManager.h"

#include "UI/UIPrefabMapping.h"

namespace UI
{

void ScreenManager::SetMapping(std::shared_ptr<const UIPrefabMapping> mapping)
{
    _prefabMapping = std::move(mapping);
}

const std::shared_ptr<const UIPrefabMapping>& ScreenManager::Mapping()
{
    return _prefabMapping;
}

} // namespace UI
