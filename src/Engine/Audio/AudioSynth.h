#pragma once

#include <vector>

namespace Engine
{

/// Procedural sound effects as float samples in [-1, 1] at a given rate. Deterministic: the same
/// call gives the same samples.
class AudioSynth
{
  public:
    enum class GunKind
    {
        Pistol,
        Automatic,
        Shotgun,
    };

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
};

} // namespace Engine
