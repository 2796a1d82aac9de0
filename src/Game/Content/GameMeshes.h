#pragma once

namespace Game
{

/// Adds the game's modelled parts to Engine::Meshes, each built the first time content names it.
/// Runs by itself when the game starts; calling it again changes nothing.
///
/// Parts (metres, +Z forward, +Y up):
/// - "Helicopter" (cabin, tail, skids; about 4.8 long, body centre at the origin, rotor mast top at
///   y 1.0, z 0.2), "HelicopterRotor" (spins about Y, 5 across), "HelicopterTailRotor" (spins
///   about X, 1 across; sits at x 0.12, y 0.75, z -3.3 of the helicopter).
/// - Guns held at the grip, muzzle toward +Z: "Pistol" (0.25 long), "Rifle" (0.85), "Shotgun" (1.0).
/// - "Barrel" (explosive barrel, 0.6 across, 0.9 tall, centred), "Bomb", "Dynamite", "Bullet".
/// - A humanoid's parts, each centred on its own middle, limbs along Y: "HumanHead" (0.26
///   across), "HumanChest" (0.38 x 0.42 x 0.22), "HumanPelvis" (0.32 x 0.18 x 0.2),
///   "HumanUpperArm" (0.3 long), "HumanLowerArm" (0.26 long, hand at -Y), "HumanUpperLeg" (0.44),
///   "HumanLowerLeg" (0.44, foot at -Y pointing +Z); and "Humanoid", all of them assembled
///   standing on the origin, 1.75 tall.
/// Vertex colours mark what a material recolours (paint, clothes, skin) and what keeps its own
/// colour (glass, metal, wood).
class GameMeshes
{
  public:
    static void Register();
};

} // namespace Game
