#pragma once

#include <vector>

namespace Game
{

/// The game's sound effects, synthesised when first played (or at start-up in a window) so the
/// game ships no audio files it did not make: "PistolShot", "AutomaticShot", "ShotgunShot",
/// "ExplosionSmall", "ExplosionMedium", "ExplosionLarge", "SpinWhoosh", "WinJingle",
/// "GameOverSting", "ChunkActivate", "GlassBreak", "BodyHit", "MetalPing", "ConcreteThud", "UiClick",
/// "MusicLoop". The recipes give float samples in [-1, 1] at a given rate;
/// the same call gives the same samples.
class GameSounds
{
  public:
    enum class GunKind
    {
        Pistol,
        Automatic,
        Shotgun,
    };

    /// Adds the clips above to Engine::AudioClips. Runs by itself when the game starts; calling
    /// it again changes nothing.
    static void Register();

    /// A crack, a falling thump and a noisy tail; the automatic is short and bright, the
    /// shotgun long and heavy.
    static std::vector<float> Gunshot(int sampleRate, GunKind kind);
    /// `size` 0 (small), 1 (medium) or 2 (large): longer, deeper and more rumbling as it grows.
    static std::vector<float> Explosion(int sampleRate, int size);
    /// Air rushing past: band-passed noise that swells and fades (the helicopter's turn).
    static std::vector<float> Whoosh(int sampleRate);
    /// A rising major arpeggio.
    static std::vector<float> WinJingle(int sampleRate);
    /// A falling, wobbling phrase.
    static std::vector<float> GameOverSting(int sampleRate);
    /// A short rising blip (a new floor comes alive).
    static std::vector<float> Blip(int sampleRate);
    /// A bright smash, then a few small shards tinkling down.
    static std::vector<float> GlassBreak(int sampleRate);
    /// A dull, wet thump (a bullet into a body).
    static std::vector<float> BodyHit(int sampleRate);
    /// A ringing ricochet: inharmonic partials over a short click.
    static std::vector<float> MetalPing(int sampleRate);
    /// A low dusty knock with a crumbling tail.
    static std::vector<float> ConcreteThud(int sampleRate);
    /// A tiny dry tick for buttons.
    static std::vector<float> Click(int sampleRate);
    /// Four seconds of kick, hi-hat and a minor bass line that loop without a seam.
    static std::vector<float> MusicLoop(int sampleRate);
};

} // namespace Game
