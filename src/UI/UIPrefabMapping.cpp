#include "UI/UIPrefabMapping.h"

#include "Engine/Content/ContentValidator.h"

SPIRE_ASSET(UI::UIPrefabMapping, "Configs/UiPrefabMapping")
