/*
 * Names the physics layers and derives a bit mask from each layer that needs one. Masks are built
 * from the layer numbers, so a changed number carries over to its mask.
 */
#pragma once

namespace Game
{

/// Physics layers of the game's objects.
struct Layers
{
    // Each value is a bit position from 0 to 31, not a mask; a query that expects a mask needs
    // LayerMaskCustom.
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Ui = 5;
    static constexpr int ChestKey = 10;
    static constexpr int UIAlwaysOn = 11;
    static constexpr int Enemy = 12;
    static constexpr int Hostage = 14;
    static constexpr int Player = 15;
    static constexpr int Explosive = 16;
    static constexpr int Hard = 18;
    static constexpr int Soft = 19;
    static constexpr int HardCustomInteraction = 20;
    static constexpr int SoftCustomInteraction = 21;
    static constexpr int Shield = 22;
};

/// Layer masks matching Layers.
struct LayerMaskCustom
{
    static constexpr int Player = 1 << Layers::Player;
    static constexpr int Enemy = 1 << Layers::Enemy;
    static constexpr int Hostage = 1 << Layers::Hostage;
    // Combined masks match an object on either layer.
    static constexpr int Character = Enemy | Hostage;
    static constexpr int Explosive = 1 << Layers::Explosive;
    static constexpr int Shield = 1 << Layers::Shield;
    static constexpr int Hard = 1 << Layers::Hard;
    static constexpr int HardCustomInteraction = 1 << Layers::HardCustomInteraction;
    static constexpr int SoftCustomInteraction = 1 << Layers::SoftCustomInteraction;
    static constexpr int HardAll = Hard | HardCustomInteraction;
    static constexpr int Ui = 1 << Layers::Ui;
    static constexpr int UIAlwaysOn = 1 << Layers::UIAlwaysOn;

    // Fails the build when a layer moves: 4096 + 16384 = 20480, 262144 + 1048576 = 1310720, and 1
    // << 22 = 4194304.
    static_assert(Character == 20480 && HardAll == 1310720 && Shield == 4194304);
};

} // namespace Game
