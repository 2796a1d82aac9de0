// Which enemies take part: the default switch below the adaptive start level, the difficulty's
// switch from there on.

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Json.h"
#include "Engine/Core/GameObject.h"
#include "Game/DifficultyEnemyEnabler.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/Game/Ragdoll/CharacterTestSupport.h"
#include "GlobalSettings.h"
#include "Var.h"

#include <gtest/gtest.h>

using Game::DifficultyEnemyEnabler;
using Game::GameDifficulty;

TEST(DifficultyEnemyEnabler, TheDefaultSwitchRulesBelowTheAdaptiveStartThenTheDifficultyDoes)
{
    Testing::CharacterScene scene;
    Testing::ScopedRemoteConfig remote;
    remote->adaptive_difficulty_start_level = 4;
    remote->easy_mode_threshold = 16.0f;
    remote->hard_mode_threshold = 25.0f;

    // The chunk author's switches: only on by default and on hard.
    Engine::GameObject& go = Engine::GameObject::Create("Guard");
    go.SetActive(false);
    auto& enabler = go.AddComponent<DifficultyEnemyEnabler>();
    go.SetActive(true);
    const Engine::ComponentType* type = Engine::ComponentRegistry::Find("DifficultyEnemyEnabler");
    ASSERT_NE(type, nullptr);
    const auto content = Engine::Json::parse(
        R"({"_enableOnDefault": true, "_enableOnEasy": false, "_enableOnNormal": false, "_enableOnHard": true})");
    for (const auto& [field, value] : content.items())
        type->FindField(field)->Read(enabler, value);

    struct Case
    {
        int level;
        float speed;
        GameDifficulty difficulty;
        bool enabled;
    };
    const Case cases[] = {
        {3, 30.0f, GameDifficulty::Tutorial, true}, // below the start: the default switch, whatever the speed
        {3, 10.0f, GameDifficulty::Tutorial, true},
        {4, 10.0f, GameDifficulty::Easy, false}, // at the start: the difficulty decides
        {4, 20.0f, GameDifficulty::Normal, false},
        {9, 30.0f, GameDifficulty::Hard, true},
    };
    for (const Case& c : cases)
    {
        Var::SetCurrentLevel(c.level);
        Var::SetDifficultyMovementSpeed(c.speed);
        ASSERT_EQ(GlobalSettings::GetGameDifficulty(), c.difficulty) << c.level << " " << c.speed;
        EXPECT_EQ(enabler.ShouldEnable(), c.enabled) << c.level << " " << c.speed;
    }
}
