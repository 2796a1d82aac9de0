/*
 * Turns a skill number into playing parameters, and the policy's two settings into the buttons to
 * press on a screen. ForSkill stands apart from the rest: it maps one value to a whole BotTuning.
 * ButtonsFor depends on nothing but the screen, acceptOffers and lose. It returns names with
 * waiting times and presses nothing itself, so its caller has to find the buttons and keep the
 * time. Describe puts the same two settings into words for the log.
 */
#include "Autoplay/BotPolicy.h"

#include <algorithm>

namespace Autoplay
{
namespace
{
// Long enough for the lose screen's later buttons to come in after the first.
constexpr float kFallbackPatience = 2.5f;
} // namespace

BotTuning BotTuning::ForSkill(double skill)
{
    // A skill outside 0 to 1 is pulled to the nearer end first, which keeps the fields below in
    // range. At 0.5 the reaction takes 0.575 s, the aim error is 22.5 pixels, the rate is 3 taps a
    // second and explosives are just switched on.
    const float s = std::clamp(static_cast<float>(skill), 0.0f, 1.0f);
    BotTuning t;
    t.shoots = s > 0.0f;
    t.reactionSeconds = 1.0f - 0.85f * s;
    t.aimErrorPixels = 45.0f * (1.0f - s);
    // Squared, so head shots lag behind the other abilities: skill 0.5 gives 0.25, skill 0.9 gives
    // 0.81.
    t.headShotChance = s * s;
    t.leadShare = s;
    t.tapsPerSecond = 1.0f + 4.0f * s;
    t.usesExplosives = s >= 0.5f;
    t.hostageCare = s;
    return t;
}

const std::vector<UI::UIScreens>& BotPolicy::HandledScreens()
{
    using UI::UIScreens;
    // The order is the priority, so a new screen has to go in at its rank. The list is built on
    // the first call and lives on, which keeps the returned reference valid.
    static const std::vector<UIScreens> screens = {
        UIScreens::AndroidRateGameScreen,
        UIScreens::PauseScreen,
        UIScreens::SettingsScreen,
        UIScreens::GunsScreen,
        UIScreens::CharactersScreen,
        UIScreens::BuyBoosterScreen,
        UIScreens::GameOverScreen,
        UIScreens::LevelCompleteScreen,
        UIScreens::MainMenu,
    };
    return screens;
}

std::vector<ButtonChoice> BotPolicy::ButtonsFor(UI::UIScreens screen) const
{
    using UI::UIScreens;
    switch (screen)
    {
        case UIScreens::MainMenu:
            return {{"StartButton"}};
        case UIScreens::BuyBoosterScreen:
            if (acceptOffers)
                return {{"BoosterButton"}, {"NoThanks", kFallbackPatience}};
            return {{"NoThanks"}};
        case UIScreens::LevelCompleteScreen:
            // The free chest is a gift, not an offer; the x3 coins, the outfit part, the other
            // chests and the shop's weapons are the offers.
            if (acceptOffers)
                return {{"TripleButton"},
                        {"GetButton"},
                        {"FreeButton"},
                        {"RewardedButton"},
                        {"BuyButton"},
                        {"ContinueButton", kFallbackPatience},
                        {"ExitButton", kFallbackPatience},
                        {"NoThanks", kFallbackPatience},
                        {"Continue", kFallbackPatience}};
            // With offers declined no entry has a patience time, so the order alone ranks the
            // buttons.
            return {{"FreeButton"}, {"ContinueButton"}, {"ExitButton"}, {"NoThanks"}, {"Continue"}};
        case UIScreens::GameOverScreen:
            switch (lose)
            {
                case LoseChoice::Restart:
                    return {{"RestartButton"}};
                case LoseChoice::Revive:
                    // Restart waits out the patience, so it can't win merely by coming in before
                    // the revive button, yet the bot still gets off the screen without one.
                    return {{"ReviveButton"}, {"RestartButton", kFallbackPatience}};
                case LoseChoice::Skip:
                    return {{"SkipButton"}, {"RestartButton", kFallbackPatience}};
            }
            // Reached only when lose holds a value outside the enum; the screen is then left
            // alone.
            return {};
        case UIScreens::AndroidRateGameScreen:
        case UIScreens::SettingsScreen:
        case UIScreens::GunsScreen:
        case UIScreens::CharactersScreen:
            return {{"CloseButton"}};
        case UIScreens::PauseScreen:
            return {{"ResumeButton"}};
        default:
            return {};
    }
}

std::string_view LoseChoiceName(LoseChoice choice)
{
    switch (choice)
    {
        case LoseChoice::Restart:
            return "restart";
        case LoseChoice::Revive:
            return "revive";
        case LoseChoice::Skip:
            return "skip";
    }
    return "restart";
}

std::string BotPolicy::Describe() const
{
    std::string text = acceptOffers ? "offers accepted" : "offers declined";
    text += ", lose screen: ";
    text += LoseChoiceName(lose);
    switch (lose)
    {
        case LoseChoice::Restart:
            break;
        case LoseChoice::Revive:
        case LoseChoice::Skip:
            text += " (restart when it is not offered or the advert fails)";
            break;
    }
    text += ", win screens: continue";
    return text;
}

} // namespace Autoplay
