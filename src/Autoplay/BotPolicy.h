#pragma once

#include "UI/UIScreens.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Autoplay
{

/// What the bot does on the lose screen.
enum class LoseChoice
{
    Restart,
    Revive,
    Skip,
};

/// How the bot plays, from its skill: 0 never shoots, 1 plays as well as it can.
struct BotTuning
{
    /// Real seconds between a target (or a button) showing up and the first tap at it.
    float reactionSeconds = 0.0f;
    /// Spread of a tap around the aim point, in pixels of a 540-pixel-wide screen.
    float aimErrorPixels = 0.0f;
    /// How much of a walking enemy's way the bot leads its shot by (1: all of it).
    float leadShare = 0.0f;
    /// Chance of aiming at the head rather than the body.
    float headShotChance = 0.0f;
    /// Shots at most, per real second.
    float tapsPerSecond = 0.0f;
    /// Shoots explosives that would take enemies with them (and never a hostage).
    bool usesExplosives = false;
    /// Chance of checking that no hostage is in the way before tapping (1 at full skill).
    float hostageCare = 0.0f;
    bool shoots = false;

    static BotTuning ForSkill(double skill);
};

/// One way out of a screen: the button's object name, or "NoThanks" for any decline link of the
/// game's no-thanks kind. `patienceSeconds`: how long the screen must have been up (real time)
/// before this button is taken, so a preferred button that comes in later gets its chance.
struct ButtonChoice
{
    std::string name;
    float patienceSeconds = 0.0f;
};

/// The bot's fixed policy on the screens: what it presses, in order of preference.
struct BotPolicy
{
    bool acceptOffers = false;
    LoseChoice lose = LoseChoice::Restart;

    /// Screens the bot answers, most pressing first (a rate pop-up over a win screen goes first).
    static const std::vector<UI::UIScreens>& HandledScreens();
    /// Buttons to press on `screen`, most wanted first; empty for a screen left alone.
    std::vector<ButtonChoice> ButtonsFor(UI::UIScreens screen) const;
    /// One line for the log that says the whole policy.
    std::string Describe() const;
};

/// The bot's own generator (xorshift32), apart from the game's shared one so that the bot's
/// choices never change what the game draws.
class BotRandom
{
  public:
    explicit BotRandom(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next()
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    /// In [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    /// Roughly normal, mean 0 and deviation 1 (a sum of uniforms).
    float Gaussian()
    {
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i)
            sum += Value();
        return (sum - 2.0f) * 1.7320508f;
    }

  private:
    std::uint32_t _state;
};

std::string_view LoseChoiceName(LoseChoice choice);

} // namespace Autoplay
