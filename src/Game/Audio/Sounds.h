/*
 * Keeps the sound names as compile-time constants. AudioManager appends the name to the record
 * folder, so the text must match the record's name exactly. To be preloaded like the others, a new
 * sound also goes into the array, whose size must be raised with it: too small a size does not
 * compile, too large a one leaves an empty name at the end.
 */
#pragma once

#include <array>
#include <string_view>

namespace Game::Audio
{

/// The names of the game's sound effects; each is a record at "Audio/SoundEffects/<name>".
struct Sounds
{
    // The views point at string literals, which live for the whole program, so they can be kept
    // without copying.
    static constexpr std::string_view ActivatePattern = "ActivatePattern";
    static constexpr std::string_view ExplosionGreat = "ExplosionGreat";
    static constexpr std::string_view ExplosionMedium = "ExplosionMedium";
    static constexpr std::string_view ExplosionSmall = "ExplosionSmall";
    static constexpr std::string_view GameOver = "GameOver";
    static constexpr std::string_view GameWin = "GameWin";
    static constexpr std::string_view LevelStartSpin = "LevelStartSpin";
    static constexpr std::string_view ShotAuto = "ShotAuto";
    static constexpr std::string_view ShotPistol = "ShotPistol";
    static constexpr std::string_view ShotShotgun = "ShotShotgun";
    static constexpr std::string_view HitFlesh = "HitFlesh";
    static constexpr std::string_view HitGlass = "HitGlass";
    static constexpr std::string_view HitMetal = "HitMetal";
    static constexpr std::string_view HitConcrete = "HitConcrete";
    static constexpr std::string_view UiClick = "UiClick";
    static constexpr std::string_view Music = "Music";

    /// Loaded when the audio manager starts, so no first play reads a file.
    static constexpr std::array<std::string_view, 16> Preloaded = {
        ActivatePattern, ExplosionGreat, ExplosionMedium, ExplosionSmall, GameOver, GameWin,
        LevelStartSpin,  ShotAuto,       ShotPistol,      ShotShotgun,    HitFlesh, HitGlass,
        HitMetal,        HitConcrete,    UiClick,         Music,
    };
};

} // namespace Game::Audio
