#include "UI/UIPrefabMapping.h"

#include "Engine/Content/ContentValidator.h"
#include "UI/ScreenManager.h"

#include <string>

namespace
{
// Beyond the record itself: every template must fit the screen it is mapped to.
[[maybe_unused]] const bool mappingRegistered = [] {
    Engine::AssetTypes::Register(
        std::string(UI::UIPrefabMapping::ResourcePath), "UI::UIPrefabMapping", [](std::string_view path) {
            const auto mapping = Engine::Resources::Load<UI::UIPrefabMapping>(path);
            const std::vector<Engine::ContentError> errors =
                UI::ScreenManager::CheckMapping(*mapping, Engine::Resources::NormalizePath(path) + ".json");
            if (!errors.empty())
                throw errors.front();
        });
    return true;
}();
} // namespace
