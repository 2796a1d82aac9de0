#pragma once

#include "Engine/Content/JsonFwd.h"

namespace UI
{

/// Screen identifiers: the screen manager keeps at most one live screen per identifier. Content
/// names them ("MainMenu") or gives the value.
enum class UIScreens
{
    LevelBar = 0,
    MainMenu = 1,
    ContinueScreen = 2,
    LevelCompleteScreen = 3,
    GameOverScreen = 4,
    GameScreen = 5,
    LuckyChest = 6,
    ChestRoom = 7,
    PlaceDynamiteScreen = 8,
    BonusWinScreen = 9,
    AndroidRateGameScreen = 10,
    SettingsScreen = 11,
    GunsScreen = 12,
    PauseScreen = 13,
    TutorialMessage = 14,
    BuyBoosterScreen = 15,
    CharactersScreen = 16,
};

} // namespace UI

namespace Engine
{
template <class T> struct FieldCodec;

// Seen wherever the enum is, so no content field of this type falls back to the plain enum codec.
template <> struct FieldCodec<UI::UIScreens>
{
    static void Read(const Json& json, UI::UIScreens& out);
    static void Write(Json& json, UI::UIScreens value);
};
} // namespace Engine
