#include "UI/UIScreens.h"

#include "Game/Configs/NamedEnumCodec.h"

namespace
{

constexpr std::array<std::string_view, 17> kNames{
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
};
static_assert(kNames.size() == static_cast<size_t>(UI::UIScreens::CharactersScreen) + 1, "one name per member");

} // namespace

namespace Engine
{

void FieldCodec<UI::UIScreens>::Read(const Json& json, UI::UIScreens& out)
{
    Game::Configs::ReadNamedEnum(json, out, kNames, "screen");
}

void FieldCodec<UI::UIScreens>::Write(Json& json, UI::UIScreens value)
{
    Game::Configs::WriteNamedEnum(json, value, kNames);
}

} // namespace Engine
