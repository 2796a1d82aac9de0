/*
 * Holds the engine's primitive shapes as small maker functions and keeps them, with the meshes the
 * game registers, in one library shared by the whole process. The public functions all pass
 * through a single accessor, so the primitives are listed before any lookup or registration takes
 * place.
 */
#include "Engine/Render/Meshes.h"

#include "Engine/Core/NamedLibrary.h"
#include "Engine/Render/MeshBuilder.h"

namespace Engine
{
namespace
{
std::shared_ptr<Mesh> Cube()
{
    MeshBuilder b;
    b.Box({}, Vector3::One());
    return b.Build("Cube");
}

std::shared_ptr<Mesh> Sphere()
{
    MeshBuilder b;
    b.Sphere({}, 0.5f, 1);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Capsule()
{
    MeshBuilder b;
    // The height includes both caps, so radius 0.5 and height 2 leave a straight middle of length
    // 1.
    b.Capsule({}, 0.5f, 2.0f, 12, 2);
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> Cylinder()
{
    MeshBuilder b;
    b.Cylinder({}, 0.5f, 2.0f, 12);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Cone()
{
    MeshBuilder b;
    b.Cone({}, 0.5f, 1.0f, 12);
    return b.Build("Cone");
}

std::shared_ptr<Mesh> Plane()
{
    MeshBuilder b;
    // Four cells along each side of 10 make squares of 2.5 units.
    b.Plane({}, 10.0f, 10.0f, 4);
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Quad()
{
    MeshBuilder b;
    b.Quad({}, 1.0f, 1.0f);
    return b.Build("Quad");
}

using MeshLibrary = NamedLibrary<Mesh>;

// Each key must equal the name its maker gives to Build, because content saves a mesh's own name
// and finds it again by key.
MeshLibrary MakeLibrary()
{
    return MeshLibrary({{"Cube", Cube},
                        {"Sphere", Sphere},
                        {"Capsule", Capsule},
                        {"Cylinder", Cylinder},
                        {"Cone", Cone},
                        {"Plane", Plane},
                        {"Quad", Quad}});
}

// A local static is built on the first call, so code running during static initialisation can
// already use the library.
MeshLibrary& MeshLib()
{
    static MeshLibrary library = MakeLibrary();
    return library;
}
} // namespace

const Mesh* Meshes::Find(std::string_view name)
{
    return MeshLib().Find(name);
}

std::vector<std::string> Meshes::Names()
{
    return MeshLib().Names();
}

bool Meshes::Register(std::shared_ptr<const Mesh> mesh)
{
    return MeshLib().Register(std::move(mesh));
}

bool Meshes::Register(std::string name, Maker maker)
{
    return MeshLib().Add(std::move(name), std::move(maker));
}

} // namespace Engine
