// The game's modelled parts, registered with the engine's meshes when the game starts.

#include "Engine/Render/MeshChecks.h"
#include "Engine/Render/Meshes.h"
#include "Game/Content/GameMeshes.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Engine;

TEST(GameMeshes, EveryPartIsRegisteredWellFormedAndWoundOutward)
{
    Game::GameMeshes::Register(); // again: harmless
    const std::vector<std::string> names = Meshes::Names();
    // Only these parts must be present by name. The loop further down goes over all registered
    // names, so a newly added mesh is checked for form without being listed here.
    for (const char* required : {"Helicopter", "HelicopterRotor", "HelicopterTailRotor", "Pistol", "Rifle", "Shotgun",
                                 "Barrel", "Bomb", "Dynamite", "Bullet", "HumanHead", "HumanChest", "HumanPelvis",
                                 "HumanUpperArm", "HumanLowerArm", "HumanUpperLeg", "HumanLowerLeg", "Humanoid"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;

    for (const std::string& name : names)
        MeshChecks::ExpectWellFormed(name);
}

TEST(GameMeshes, PartsHaveTheirDocumentedSizes)
{
    MeshChecks::ExpectSize("Barrel", {0.61f, 0.9f, 0.61f});
    // The assembled figure stands on the origin.
    const Bounds& human = Meshes::Find("Humanoid")->GetBounds();
    // The tolerances let the soles sit up to 3 cm above or below the origin and the top of the
    // head lie between 1.70 and 1.80. A figure modelled around its centre would fail the first
    // check.
    EXPECT_NEAR(human.Min().y, 0.0f, 0.03f);
    EXPECT_NEAR(human.Max().y, 1.75f, 0.05f);
}
