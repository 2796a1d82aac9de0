/*
 * Builds the game's low-detail models in code: the helicopter and its two rotors, guns,
 * explosives, a bullet and a jointed human figure. A static initialiser at the end of the
 * anonymous namespace calls GameMeshes::Register, which hands Engine::Meshes a table of names and
 * maker functions, so geometry is made when a maker runs and not at registration. A maker drives
 * one MeshBuilder as a pen: colour and transform stay in force for the shapes that follow until
 * they are set again, which makes statement order matter. The human parts are drawn by shared
 * functions used both singly, through Part, and together in Humanoid.
 */
#include "Game/Content/GameMeshes.h"

#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/Meshes.h"

#include <functional>
#include <memory>

namespace Game
{
namespace
{
using Engine::Color;
using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::MeshBuilder;
using Engine::Quaternion;
using Engine::Vector3;

// Colours of the parts that keep their own colour whatever the material says.
constexpr Color kGlass{0.32f, 0.58f, 0.78f};
constexpr Color kMetal{0.22f, 0.23f, 0.26f};
constexpr Color kWood{0.50f, 0.32f, 0.18f};
constexpr Color kBrass{0.85f, 0.66f, 0.25f};

// Scale acts first, then rotation, then translation, so a shape is modelled around its own origin
// and then put in place. Angles are in degrees.
Matrix4x4 Place(Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::One())
{
    return Matrix4x4::TRS(position, Quaternion::Euler(euler), scale);
}

std::shared_ptr<Mesh> Helicopter()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    b.TaperedBox({0.0f, 0.0f, 0.1f}, {1.5f, 1.4f, 2.4f}, {0.82f, 0.8f});
    // Squashes a unit sphere into the nose. It reaches z 1.25 + 0.7 = 1.95, well past the cabin's
    // front face at 0.1 + 1.2 = 1.3, and its rear half is hidden inside the cabin.
    b.SetTransform(Place({0.0f, -0.08f, 1.25f}, {}, {0.74f, 0.64f, 0.7f}));
    b.Sphere({}, 1.0f, 1);
    // Engine cowling behind the mast.
    b.SetColor({0.86f, 0.86f, 0.86f});
    b.SetTransform(Place({0.0f, 0.78f, -0.35f}));
    b.TaperedBox({}, {0.95f, 0.32f, 1.3f}, {0.8f, 0.85f});
    // Tail boom narrowing toward the fin: a tapered box laid along -Z.
    b.SetColor(Color::White());
    // Pitching by -90 sends the box's +Y end, the tapered one, to -Z. The 2.4 length then covers z
    // -0.95 to -3.35, starting inside the cabin, and the far end is 0.5 * 0.55 = 0.275 wide.
    b.SetTransform(Place({0.0f, 0.25f, -2.15f}, {-90.0f, 0.0f, 0.0f}));
    b.TaperedBox({}, {0.5f, 2.4f, 0.5f}, {0.55f, 0.55f});
    b.SetTransform(Place({0.0f, 0.65f, -3.3f}, {-12.0f, 0.0f, 0.0f}));
    b.Box({}, {0.08f, 0.95f, 0.5f});
    b.SetTransform(Place({0.0f, 0.3f, -3.0f}));
    b.Box({}, {1.0f, 0.06f, 0.32f});
    // Glass.
    b.SetColor(kGlass, 0.0f);
    b.SetTransform(Place({0.0f, 0.32f, 1.2f}, {-38.0f, 0.0f, 0.0f}));
    b.Box({}, {1.12f, 0.62f, 0.08f});
    for (float side : {-1.0f, 1.0f})
    {
        // The cabin wall slopes inward and is about 0.66 from the centre line at this height, so a
        // pane whose outer face is at 0.73 stands proud of it. Flush panes would flicker against
        // the wall.
        b.SetTransform(Place({side * 0.7f, 0.22f, 0.45f}));
        b.Box({}, {0.06f, 0.5f, 1.0f});
    }
    // Skids, struts and mast.
    b.SetColor(kMetal, 0.0f);
    for (float side : {-1.0f, 1.0f})
    {
        // Cylinders are built along Y; the 90 degree pitch lays this one along Z as a runner from
        // z -1.1 to 1.5.
        b.SetTransform(Place({side * 0.68f, -0.98f, 0.2f}, {90.0f, 0.0f, 0.0f}));
        b.Cylinder({}, 0.055f, 2.6f, 8);
        for (float z : {-0.45f, 0.75f})
        {
            // The roll takes its sign from the side, which makes the left and right struts mirror
            // images.
            b.SetTransform(Place({side * 0.6f, -0.82f, z}, {0.0f, 0.0f, side * -18.0f}));
            b.Box({}, {0.07f, 0.36f, 0.07f});
        }
    }
    // The mast stands at z 0.2, the spot the header gives for the separate rotor, so moving one
    // means moving the other.
    b.SetTransform(Place({0.0f, 0.98f, 0.2f}));
    b.Cylinder({}, 0.12f, 0.3f, 8);
    return b.Build("Helicopter");
}

std::shared_ptr<Mesh> HelicopterRotor()
{
    MeshBuilder b;
    b.SetColor(kMetal, 0.0f);
    b.Cylinder({}, 0.18f, 0.14f, 8);
    b.SetColor({0.3f, 0.3f, 0.32f}, 0.0f);
    // A box spans the full 5 units through the hub, so two of them a quarter turn apart make four
    // blades.
    for (float yaw : {0.0f, 90.0f})
    {
        b.SetTransform(Place({0.0f, 0.04f, 0.0f}, {0.0f, yaw, 0.0f}));
        b.Box({}, {5.0f, 0.04f, 0.24f});
    }
    return b.Build("HelicopterRotor");
}

std::shared_ptr<Mesh> HelicopterTailRotor()
{
    MeshBuilder b;
    b.SetColor(kMetal, 0.0f);
    // Rolls the hub so that its axis lies on X, the axis this rotor spins about.
    b.SetTransform(Place({}, {0.0f, 0.0f, 90.0f}));
    b.Cylinder({}, 0.07f, 0.1f, 8);
    // The blades below are given directly in the Y-Z plane; with the hub's roll still in force
    // they would be turned out of it.
    b.ResetTransform();
    b.SetColor({0.3f, 0.3f, 0.32f}, 0.0f);
    b.Box({0.03f, 0.0f, 0.0f}, {0.03f, 1.0f, 0.1f});
    b.Box({0.03f, 0.0f, 0.0f}, {0.03f, 0.1f, 1.0f});
    return b.Build("HelicopterTailRotor");
}

std::shared_ptr<Mesh> Pistol()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    b.Box({0.0f, 0.035f, 0.06f}, {0.034f, 0.042f, 0.2f});
    b.SetColor({0.75f, 0.75f, 0.75f});
    b.Box({0.0f, 0.006f, 0.07f}, {0.03f, 0.02f, 0.16f});
    b.SetColor(kWood, 0.0f);
    b.SetTransform(Place({0.0f, -0.045f, -0.015f}, {-14.0f, 0.0f, 0.0f}));
    b.Box({}, {0.03f, 0.11f, 0.045f});
    b.SetColor(kMetal, 0.0f);
    // The muzzle ring is 0.01 long and starts at z 0.16, exactly where the slide ends (0.06 +
    // 0.1).
    b.SetTransform(Place({0.0f, 0.035f, 0.165f}, {90.0f, 0.0f, 0.0f}));
    b.Cylinder({}, 0.008f, 0.01f, 6);
    return b.Build("Pistol");
}

std::shared_ptr<Mesh> Rifle()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    b.Box({0.0f, 0.03f, 0.1f}, {0.05f, 0.08f, 0.36f});
    b.SetTransform(Place({0.0f, -0.07f, 0.16f}, {12.0f, 0.0f, 0.0f}));
    b.Box({}, {0.032f, 0.15f, 0.065f});
    // Laid backward like the helicopter's tail, but with a factor above 1, so the stock deepens
    // toward the shoulder: 0.08 * 1.6 = 0.128 at the butt.
    b.SetTransform(Place({0.0f, 0.01f, -0.2f}, {-90.0f, 0.0f, 0.0f}));
    b.TaperedBox({}, {0.04f, 0.26f, 0.08f}, {1.0f, 1.6f});
    b.SetColor(kMetal, 0.0f);
    // The barrel runs from z 0.27 to 0.59 and so starts 0.01 inside the receiver, which ends at
    // 0.28. The overlap avoids a visible gap.
    b.SetTransform(Place({0.0f, 0.045f, 0.43f}, {90.0f, 0.0f, 0.0f}));
    b.Cylinder({}, 0.013f, 0.32f, 8);
    b.SetTransform(Place({0.0f, 0.085f, 0.05f}));
    b.Box({}, {0.02f, 0.03f, 0.08f});
    b.SetColor(kWood, 0.0f);
    b.SetTransform(Place({0.0f, -0.05f, -0.02f}, {-16.0f, 0.0f, 0.0f}));
    b.Box({}, {0.03f, 0.1f, 0.04f});
    return b.Build("Rifle");
}

std::shared_ptr<Mesh> Shotgun()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    b.Box({0.0f, 0.03f, 0.06f}, {0.05f, 0.07f, 0.24f});
    b.SetColor(kMetal, 0.0f);
    b.SetTransform(Place({0.0f, 0.05f, 0.46f}, {90.0f, 0.0f, 0.0f}));
    b.Cylinder({}, 0.018f, 0.6f, 8);
    b.SetTransform(Place({0.0f, 0.015f, 0.42f}, {90.0f, 0.0f, 0.0f}));
    b.Cylinder({}, 0.014f, 0.5f, 8);
    b.SetColor(kWood, 0.0f);
    b.SetTransform(Place({0.0f, 0.02f, 0.34f}));
    b.Box({}, {0.05f, 0.05f, 0.16f});
    // The 6 degrees beyond level make the butt end drop slightly below the grip end.
    b.SetTransform(Place({0.0f, -0.01f, -0.2f}, {-96.0f, 0.0f, 0.0f}));
    b.TaperedBox({}, {0.045f, 0.3f, 0.07f}, {1.0f, 1.7f});
    b.SetTransform(Place({0.0f, -0.04f, -0.02f}, {-18.0f, 0.0f, 0.0f}));
    b.Box({}, {0.032f, 0.09f, 0.04f});
    return b.Build("Shotgun");
}

std::shared_ptr<Mesh> Barrel()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    b.Cylinder({}, 0.29f, 0.9f, 12);
    b.SetColor({0.7f, 0.7f, 0.7f});
    // The hoops have radius 0.305 against the barrel's 0.29, so they stand out by 0.015. Their
    // grey is set without the 0 given to metal, so they take the material's paint as a darker
    // shade.
    for (float y : {-0.27f, 0.0f, 0.27f})
        b.Cylinder({0.0f, y, 0.0f}, 0.305f, 0.045f, 12);
    b.SetColor(kMetal, 0.0f);
    b.Cylinder({0.12f, 0.455f, 0.0f}, 0.04f, 0.03f, 6);
    return b.Build("Barrel");
}

std::shared_ptr<Mesh> Bomb()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    b.Sphere({}, 0.25f, 1);
    b.SetColor(kMetal, 0.0f);
    b.Cylinder({0.0f, 0.26f, 0.0f}, 0.07f, 0.06f, 8);
    b.SetColor({0.85f, 0.75f, 0.55f}, 0.0f);
    // The tilted fuse has its lower end near x 0.003, y 0.283, just inside the cap, whose top is
    // at 0.29. Changing the angle or length means moving this centre too.
    b.SetTransform(Place({0.02f, 0.33f, 0.0f}, {0.0f, 0.0f, -20.0f}));
    b.Cylinder({}, 0.012f, 0.1f, 5);
    return b.Build("Bomb");
}

std::shared_ptr<Mesh> Dynamite()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    // The middle stick is pushed forward to z 0.03 to form a triangular bundle. Comparing with
    // 0.0f is exact here because x comes straight from the literal list.
    for (float x : {-0.036f, 0.0f, 0.036f})
        b.Cylinder({x, 0.0f, x == 0.0f ? 0.03f : 0.0f}, 0.018f, 0.22f, 8);
    b.SetColor(kMetal, 0.0f);
    // The strap reaches 0.055 to either side and z -0.028 to 0.052, just enclosing the three
    // sticks.
    b.Box({0.0f, 0.05f, 0.012f}, {0.11f, 0.02f, 0.08f});
    b.SetColor({0.85f, 0.75f, 0.55f}, 0.0f);
    b.Cylinder({0.0f, 0.14f, 0.03f}, 0.005f, 0.07f, 5);
    return b.Build("Dynamite");
}

std::shared_ptr<Mesh> Bullet()
{
    MeshBuilder b;
    b.SetColor(kBrass);
    b.SetTransform(Place({}, {90.0f, 0.0f, 0.0f}));
    b.Capsule({}, 0.012f, 0.06f, 6, 1);
    return b.Build("Bullet");
}

// The humanoid's parts, each built around its own centre so that the assembled figure and the
// separate parts agree.
void HeadPart(MeshBuilder& b, const Matrix4x4& at)
{
    b.SetTransform(at);
    b.SetColor(Color::White());
    b.Capsule({}, 0.13f, 0.27f, 8, 2);
    b.SetTransform(at * Place({0.0f, -0.01f, 0.12f}));
    b.Box({}, {0.05f, 0.06f, 0.05f});
}

void ChestPart(MeshBuilder& b, const Matrix4x4& at)
{
    b.SetTransform(at);
    b.SetColor(Color::White());
    b.TaperedBox({}, {0.34f, 0.42f, 0.21f}, {1.12f, 1.05f});
    // Offsets are multiplied on the right of `at`, so they are in the part's own space and follow
    // it when it is placed. In the assembled figure this neck spans y 1.43 to 1.51 and bridges the
    // gap between chest top (1.44) and head (1.465).
    b.SetTransform(at * Place({0.0f, 0.24f, 0.0f}));
    b.Cylinder({}, 0.055f, 0.08f, 6);
}

void PelvisPart(MeshBuilder& b, const Matrix4x4& at)
{
    b.SetTransform(at);
    b.SetColor(Color::White());
    b.TaperedBox({}, {0.3f, 0.18f, 0.2f}, {1.05f, 1.0f});
}

void UpperArmPart(MeshBuilder& b, const Matrix4x4& at)
{
    b.SetTransform(at);
    b.SetColor(Color::White());
    b.Capsule({}, 0.055f, 0.3f, 6, 1);
}

void LowerArmPart(MeshBuilder& b, const Matrix4x4& at)
{
    b.SetTransform(at);
    b.SetColor(Color::White());
    // Raised by 0.01 so that the capsule ends at y -0.11, where the top of the hand box begins.
    b.Capsule({0.0f, 0.01f, 0.0f}, 0.047f, 0.24f, 6, 1);
    b.SetColor({0.93f, 0.74f, 0.6f}, 0.0f);
    b.Box({0.0f, -0.15f, 0.0f}, {0.06f, 0.08f, 0.035f});
}

void UpperLegPart(MeshBuilder& b, const Matrix4x4& at)
{
    b.SetTransform(at);
    b.SetColor(Color::White());
    b.Capsule({}, 0.075f, 0.44f, 6, 1);
}

void LowerLegPart(MeshBuilder& b, const Matrix4x4& at)
{
    b.SetTransform(at);
    b.SetColor(Color::White());
    b.Capsule({0.0f, 0.02f, 0.0f}, 0.062f, 0.4f, 6, 1);
    b.SetColor({0.16f, 0.14f, 0.13f}, 0.0f);
    b.Box({0.0f, -0.19f, 0.05f}, {0.1f, 0.07f, 0.22f});
}

// Wraps a part function as a maker that draws it at the origin. The closure keeps the `name`
// pointer and not a copy of the text, so pass a string literal or something else that outlives the
// registration.
std::function<std::shared_ptr<Mesh>()> Part(const char* name, void (*part)(MeshBuilder&, const Matrix4x4&))
{
    return [name, part] {
        MeshBuilder b;
        part(b, Matrix4x4::Identity());
        return b.Build(name);
    };
}

std::shared_ptr<Mesh> Humanoid()
{
    MeshBuilder b;
    // Heights are chosen so that the parts meet: the pelvis top and the chest bottom are both at y
    // 1.02, and thigh and shin overlap between 0.44 and 0.46. Resizing a part means adjusting its
    // neighbours here.
    PelvisPart(b, Place({0.0f, 0.93f, 0.0f}));
    ChestPart(b, Place({0.0f, 1.23f, 0.0f}));
    HeadPart(b, Place({0.0f, 1.6f, 0.0f}));
    for (float side : {-1.0f, 1.0f})
    {
        // The mirrored roll swings the lower end of the arm outward, toward the forearm's larger
        // x.
        UpperArmPart(b, Place({side * 0.245f, 1.27f, 0.0f}, {0.0f, 0.0f, side * 8.0f}));
        LowerArmPart(b, Place({side * 0.265f, 0.99f, 0.02f}, {0.0f, 0.0f, side * 4.0f}));
        UpperLegPart(b, Place({side * 0.095f, 0.66f, 0.0f}));
        LowerLegPart(b, Place({side * 0.095f, 0.24f, 0.0f}));
    }
    return b.Build("Humanoid");
}

// Content names these from the first scene on, so they are known before any scene loads.
[[maybe_unused]] const bool g_gameMeshesRegistered = (GameMeshes::Register(), true);
} // namespace

// Can run during static initialisation, so it must not lean on globals that other source files
// initialise at run time; the colours above are constexpr for that matter.
void GameMeshes::Register()
{
    struct Entry
    {
        const char* name;
        Engine::Meshes::Maker maker;
    };
    const Entry entries[] = {{"Helicopter", Helicopter},
                             {"HelicopterRotor", HelicopterRotor},
                             {"HelicopterTailRotor", HelicopterTailRotor},
                             {"Pistol", Pistol},
                             {"Rifle", Rifle},
                             {"Shotgun", Shotgun},
                             {"Barrel", Barrel},
                             {"Bomb", Bomb},
                             {"Dynamite", Dynamite},
                             {"Bullet", Bullet},
                             {"HumanHead", Part("HumanHead", HeadPart)},
                             {"HumanChest", Part("HumanChest", ChestPart)},
                             {"HumanPelvis", Part("HumanPelvis", PelvisPart)},
                             {"HumanUpperArm", Part("HumanUpperArm", UpperArmPart)},
                             {"HumanLowerArm", Part("HumanLowerArm", LowerArmPart)},
                             {"HumanUpperLeg", Part("HumanUpperLeg", UpperLegPart)},
                             {"HumanLowerLeg", Part("HumanLowerLeg", LowerLegPart)},
                             {"Humanoid", Humanoid}};
    // A name already there is this game's own from an earlier call.
    for (const Entry& entry : entries)
        Engine::Meshes::Register(entry.name, entry.maker);
}

} // namespace Game
