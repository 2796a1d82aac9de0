/*
 * Converts screen identifiers to and from JSON by name, with one table serving both directions.
 */
#include "UI/UIScreens.h"

#include "Engine/Content/NamedEnum.h"

namespace
{

// The position gives the value: entry 0 is LevelBar and entry 16 CharactersScreen, so names must
// keep the enum's order.
constexpr auto kScreenNames = Engine::NamesInOrder<UI::UIScreens>({
    "LevelBar",
    "MainMenu",
    "ContinueScreen",
    "LevelCompleteScreen",
    "GameOverScreen",
    "GameScreen",
    "LuckyChest",
    "ChestRoom",
    "PlaceDynamiteScreen",
    "BonusWinScreen",
    "AndroidRateGameScreen",
    "SettingsScreen",
    "GunsScreen",
    "PauseScreen",
    "TutorialMessage",
    "BuyBoosterScreen",
    "CharactersScreen",
});
// Compares with the last member, so appending one to the enum means updating this line too.
static_assert(kScreenNames.size() == static_cast<size_t>(UI::UIScreens::CharactersScreen) + 1, "one name per member");

} // namespace

namespace Engine
{

void FieldCodec<UI::UIScreens>::Read(const Json& json, UI::UIScreens& out)
{
    ReadNamedEnum(json, out, kScreenNames, "screen");
}

void FieldCodec<UI::UIScreens>::Write(Json& json, UI::UIScreens value)
{
    WriteNamedEnum(json, value, kScreenNames);
}

} // namespace Engine
