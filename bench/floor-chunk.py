#!/usr/bin/env python3
"""Writes the floor of the physics comparison benchmark (bench/FloorBench.cpp) as content:

  content/Resources/Chunks/Bench/FloorBench.json   300 static boxes, 20 ragdolls, 10 barrels, 20 props
  content/Resources/Prefabs/Bench/FloorRagdoll.json the 11-body ragdoll they drop

The layout, masses and joints are the peer programs' (/work/shared/peers/floor-bench), drawn from the
same 31-bit generator in the same order, so every wall and every drop lands where theirs do. No level
recipe names these files: the game never builds them. Run it again after changing the layout:

  bench/floor-chunk.py
"""
import json
import math
import pathlib
import struct

SEED = 20240601
RAGDOLLS = 20
STATIC_LAYER = 18  # the game's hard surfaces
RAGDOLL_LAYER = 12  # the game's character bones
PROP_LAYER = 20  # the game's loose debris
DRAG = 0.1  # linear and angular, as the peers set them
# The peers' bodies have no spin limit.
MAX_ANGULAR_VELOCITY = 1000.0

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content" / "Resources"


class Lcg:
    def __init__(self):
        self.s = SEED

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 2147483648.0

    def range(self, a, b):
        return a + (b - a) * self.next()


def f32(x):
    """x as the 32-bit float the peers place it at, in as few digits as give that float back."""
    return float("%.9g" % struct.unpack("f", struct.pack("f", x))[0])


def mesh(mesh_name, material, scale, position=(0.0, 0.0, 0.0)):
    return {
        "name": "Mesh",
        "transform": {"position": list(position), "scale": list(scale)},
        "components": [{"type": "MeshRenderer", "_mesh": mesh_name, "_material": "asset:Materials/Chunks/" + material}],
    }


def static_box(name, position, size, material):
    return {
        "name": name,
        "layer": STATIC_LAYER,
        "transform": {"position": list(position), "scale": list(size)},
        "components": [
            {"type": "BoxCollider"},
            {"type": "MeshRenderer", "_mesh": "Cube", "_material": "asset:Materials/Chunks/" + material},
        ],
    }


def body(mass):
    return {
        "type": "Rigidbody",
        "_mass": mass,
        "_drag": DRAG,
        "_angularDrag": DRAG,
        "_maxAngularVelocity": MAX_ANGULAR_VELOCITY,
    }


def statics(rng):
    out = []
    for i in range(10):
        for j in range(10):
            out.append(static_box(f"Slab_{i}_{j}", (-18.0 + 4.0 * i, -0.2, -18.0 + 4.0 * j), (4.0, 0.4, 4.0),
                                  "Concrete"))
    for i in range(8):
        for j in range(8):
            out.append(static_box(f"Column_{i}_{j}", (-17.5 + 5.0 * i, 1.5, -17.5 + 5.0 * j), (0.6, 3.0, 0.6),
                                  "ConcreteDark"))
    for s in range(10):
        c = -18.0 + 4.0 * s
        out.append(static_box(f"ParapetS_{s}", (c, 0.6, -20.1), (4.0, 1.2, 0.2), "Brick"))
        out.append(static_box(f"ParapetN_{s}", (c, 0.6, 20.1), (4.0, 1.2, 0.2), "Brick"))
        out.append(static_box(f"ParapetW_{s}", (-20.1, 0.6, c), (0.2, 1.2, 4.0), "Brick"))
        out.append(static_box(f"ParapetE_{s}", (20.1, 0.6, c), (0.2, 1.2, 4.0), "Brick"))
    for k in range(96):
        x = rng.range(-17.0, 17.0)
        z = rng.range(-17.0, 17.0)
        along_x = rng.next() < 0.5
        out.append(static_box(f"Wall_{k}", (f32(x), 1.5, f32(z)), (2.0, 3.0, 0.2) if along_x else (0.2, 3.0, 2.0), "Plaster"))
    return out


# name, box half extents or (capsule radius, cylinder length), centre from the pelvis, kg
PARTS = [
    ("Pelvis", "box", (0.16, 0.10, 0.10), (0, 0, 0), 10.0),
    ("Chest", "box", (0.18, 0.22, 0.11), (0, 0.34, 0), 15.0),
    ("Head", "cap", (0.10, 0.08), (0, 0.74, 0), 5.0),
    ("UpperArmL", "cap", (0.05, 0.22), (0.25, 0.38, 0), 2.5),
    ("LowerArmL", "cap", (0.045, 0.20), (0.25, 0.06, 0), 1.5),
    ("UpperArmR", "cap", (0.05, 0.22), (-0.25, 0.38, 0), 2.5),
    ("LowerArmR", "cap", (0.045, 0.20), (-0.25, 0.06, 0), 1.5),
    ("ThighL", "cap", (0.07, 0.30), (0.09, -0.33, 0), 7.0),
    ("ShinL", "cap", (0.055, 0.32), (0.09, -0.80, 0), 4.0),
    ("ThighR", "cap", (0.07, 0.30), (-0.09, -0.33, 0), 7.0),
    ("ShinR", "cap", (0.055, 0.32), (-0.09, -0.80, 0), 4.0),
]
# Each joint sits on its first body, tied to the second. "up"/"down": a cone-twist joint whose twist
# axis points up or down (swing, twist in radians); "hinge": about +X (lower, upper in radians).
JOINTS = [
    ("cone", 0, 1, (0, 0.11, 0), "up", 0.5, 0.35),
    ("cone", 1, 2, (0, 0.58, 0), "up", 0.7, 0.7),
    ("cone", 1, 3, (0.25, 0.52, 0), "down", 1.4, 0.8),
    ("hinge", 3, 4, (0.25, 0.2125, 0), None, -2.3, 0.05),
    ("cone", 1, 5, (-0.25, 0.52, 0), "down", 1.4, 0.8),
    ("hinge", 5, 6, (-0.25, 0.2125, 0), None, -2.3, 0.05),
    ("cone", 0, 7, (0.09, -0.105, 0), "down", 1.0, 0.35),
    ("hinge", 7, 8, (0.09, -0.5675, 0), None, -0.05, 2.3),
    ("cone", 0, 9, (-0.09, -0.105, 0), "down", 1.0, 0.35),
    ("hinge", 9, 10, (-0.09, -0.5675, 0), None, -0.05, 2.3),
]


def degrees(radians):
    return round(math.degrees(radians), 6)


def ragdoll():
    children = []
    for name, kind, dims, centre, mass in PARTS:
        components = [body(mass)]
        if kind == "box":
            size = [2.0 * d for d in dims]
            components.append({"type": "BoxCollider", "_size": size})
            look = mesh("Cube", "AccentOrange", size)
        else:
            radius, length = dims
            height = round(length + 2.0 * radius, 6)
            components.append({"type": "CapsuleCollider", "_radius": radius, "_height": height, "_direction": 1})
            look = mesh("Capsule", "Fabric", (2.0 * radius, height / 2.0, 2.0 * radius))
        children.append({"name": name, "layer": RAGDOLL_LAYER, "transform": {"position": list(centre)},
                         "components": components, "children": [look]})
    for kind, a, b, anchor, twist, p0, p1 in JOINTS:
        centre = PARTS[a][3]
        local = [round(anchor[i] - centre[i], 6) for i in range(3)]
        target = "@" + PARTS[b][0]
        if kind == "cone":
            # Twist axis up: the frame's second axis is -X; down: +X (the peers' frames).
            up = twist == "up"
            joint = {"type": "CharacterJoint", "_connectedBody": target, "_anchor": local,
                     "_axis": [0, 1 if up else -1, 0], "_swingAxis": [-1 if up else 1, 0, 0],
                     "_lowTwistLimit": -degrees(p1), "_highTwistLimit": degrees(p1),
                     "_swing1Limit": degrees(p0), "_swing2Limit": degrees(p0)}
        else:
            joint = {"type": "HingeJoint", "_connectedBody": target, "_anchor": local, "_axis": [1, 0, 0],
                     "_useLimits": True, "_minLimit": degrees(p0), "_maxLimit": degrees(p1)}
        children[a]["components"].append(joint)
    return {
        "//": "The physics benchmark's ragdoll (bench/FloorBench.cpp): 60 kg in eleven bodies, boxes for the "
              "pelvis and chest and capsules for the rest, six cone-twist joints and four limited hinges. "
              "Rest pose standing, pelvis at the root, facing +Z.",
        "name": "FloorRagdoll",
        "children": children,
    }


def ragdolls(rng):
    out = []
    for r in range(RAGDOLLS):
        gx, gz = r % 5, r // 5
        x = -16.0 + 8.0 * gx + rng.range(-1.5, 1.5)
        z = -13.5 + 9.0 * gz + rng.range(-1.5, 1.5)
        y = rng.range(4.5, 7.5)
        yaw = rng.range(0.0, 2.0 * math.pi)
        rng.range(-2.0, 2.0)  # the push, given by the benchmark at each drop
        rng.range(-2.0, 2.0)
        out.append({"prefab": "Prefabs/Bench/FloorRagdoll", "name": f"Ragdoll_{r:02d}",
                    "transform": {"position": [f32(x), f32(y), f32(z)],
                                  "rotation": [0.0, round(math.degrees(yaw), 4), 0.0]}})
    return out


def props(rng):
    out = []
    for p in range(30):
        gx, gz = p % 6, p // 6
        x = -15.0 + 6.0 * gx + rng.range(-1.5, 1.5)
        z = -14.0 + 7.0 * gz + rng.range(-1.5, 1.5)
        y = rng.range(9.5, 12.0)
        yaw = rng.range(0.0, 2.0 * math.pi)
        if p < 10:
            name, half, mass, material = f"Barrel_{p}", (0.3, 0.45, 0.3), 40.0, "BarrelRed"
        else:
            half = (rng.range(0.15, 0.4), rng.range(0.15, 0.4), rng.range(0.15, 0.4))
            # The peers weigh the extents as stored (32-bit floats) at 300 kg per cubic metre.
            stored = [struct.unpack("f", struct.pack("f", h))[0] for h in half]
            mass = max(1.0, 8.0 * stored[0] * stored[1] * stored[2] * 300.0)
            name, material = f"Prop_{p - 10}", "Fabric"
        size = [f32(2.0 * h) for h in half]
        out.append({"name": name, "layer": PROP_LAYER,
                    "transform": {"position": [f32(x), f32(y), f32(z)],
                                  "rotation": [0.0, round(math.degrees(yaw), 4), 0.0]},
                    "components": [body(mass), {"type": "BoxCollider", "_size": size}],
                    "children": [mesh("Cube", material, size)]})
    return out


def compact(value, indent):
    """JSON the way the other chunks are written: whatever fits on a line stays on one."""
    flat = json.dumps(value, separators=(", ", ": "))
    if indent + len(flat) <= 118 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + compact(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + compact(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    rng = Lcg()
    floor = {
        "//": "The physics benchmark's floor (bench/FloorBench.cpp), written by bench/floor-chunk.py: 40 x 40 m "
              "of slabs, columns, a parapet and 96 partition walls; 20 ragdolls standing 4.5-7.5 m up; 10 barrels "
              "and 20 loose props 9.5-12 m up. No level uses it.",
        "name": "FloorBench",
        "children": [
            {"name": "Statics", "children": statics(rng)},
            {"name": "Ragdolls", "children": ragdolls(rng)},
            {"name": "Props", "children": props(rng)},
        ],
    }
    for path, value in ((ROOT / "Chunks" / "Bench" / "FloorBench.json", floor),
                        (ROOT / "Prefabs" / "Bench" / "FloorRagdoll.json", ragdoll())):
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(compact(value, 0) + "\n")
        print(path.relative_to(ROOT.parent.parent))


if __name__ == "__main__":
    main()
