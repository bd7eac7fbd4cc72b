#!/usr/bin/env python3
"""Writes the player's figure, a stocky walker made of six boxes, as a Misfit
Model 3D file: python3 tools/make_dwarf_model.py data/dwarf/dwarfframes2.mm3d

The layout is the one the game's reader decodes: little-endian fields, an
offset table naming each segment, fixed-size segments with a record size and
variable-size segments whose records follow each other. The output must not
change from run to run (a test compares it with the committed file), so every
coordinate is rounded before it is packed.
"""

import math
import struct
import sys

# Segment types of the offset table.
GROUPS = 0x0101
EXTERNAL_TEXTURES = 0x0142
MATERIALS = 0x0161
SKELETAL_ANIMATIONS = 0x0301
FRAME_ANIMATIONS = 0x0321
FILESIZE = 0x3FFF
VERTICES = 0x8001
TRIANGLES = 0x8021
JOINTS = 0x8041
TEXTURE_COORDINATES = 0x8121
WEIGHTED_INFLUENCES = 0x8146

TEXTURES = ["dwarf_skin.png", "dwarf_tunic.png"]
# (name, texture index, flags)
MATERIAL_LIST = [("skin", 0, 0), ("tunic", 1, 0)]

# (name, min corner, max corner, joint, pivot of its swing or None, swing sign)
HIP = (0.0, 0.6, 0.0)
SHOULDER = (0.0, 1.05, 0.0)
BOXES = [
    ("head", (-0.25, 1.1, -0.25), (0.25, 1.6, 0.25), 0, None, 0),
    ("left_arm", (0.35, 0.6, -0.1), (0.5, 1.05, 0.1), 0, SHOULDER, -1),
    ("right_arm", (-0.5, 0.6, -0.1), (-0.35, 1.05, 0.1), 0, SHOULDER, 1),
    ("torso", (-0.35, 0.6, -0.2), (0.35, 1.1, 0.2), 0, None, 0),
    ("left_leg", (0.05, 0.0, -0.12), (0.3, 0.6, 0.12), 1, HIP, 1),
    ("right_leg", (-0.3, 0.0, -0.12), (-0.05, 0.6, 0.12), 2, HIP, -1),
]
# (name, first box, box count, smoothness, material); boxes are contiguous so
# each group's triangles are too.
GROUP_LIST = [("head_and_arms", 0, 3, 0, 0), ("torso", 3, 1, 0, 1), ("legs", 4, 2, 0, 1)]
# (name, parent, rotation, translation)
JOINT_LIST = [
    ("hips", -1, (0.0, 0.0, 0.0), HIP),
    ("left_hip", 0, (0.0, 0.0, 0.0), (0.175, 0.0, 0.0)),
    ("right_hip", 0, (0.0, 0.0, 0.0), (-0.175, 0.0, 0.0)),
]

# Box faces as corners c = ix + 2 iy + 4 iz, counter-clockwise seen from outside.
FACES = [(0, 4, 6, 2), (1, 3, 7, 5), (0, 1, 5, 4), (2, 6, 7, 3), (0, 2, 3, 1), (4, 5, 7, 6)]
FACE_UV = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]

WALK_FRAMES = 13
WALK_SWING_DEGREES = 25.0


def r(v):
    return round(v, 5)


def box_corners(lo, hi):
    return [
        (hi[0] if c & 1 else lo[0], hi[1] if c & 2 else lo[1], hi[2] if c & 4 else lo[2])
        for c in range(8)
    ]


def still_vertices():
    verts = []
    for _, lo, hi, _, _, _ in BOXES:
        verts.extend(box_corners(lo, hi))
    return verts


def triangles():
    tris = []
    for b in range(len(BOXES)):
        base = 8 * b
        for a, bb, c, d in FACES:
            tris.append((base + a, base + bb, base + c))
            tris.append((base + a, base + c, base + d))
    return tris


def texture_coordinates():
    # One record per triangle: three (s, t) pairs in corner order.
    records = []
    for _ in BOXES:
        for _ in FACES:
            records.append((FACE_UV[0], FACE_UV[1], FACE_UV[2]))
            records.append((FACE_UV[0], FACE_UV[2], FACE_UV[3]))
    return records


def swing(point, pivot, angle):
    # Turns point about the x axis through pivot: legs and arms swing fore and aft.
    y, z = point[1] - pivot[1], point[2] - pivot[2]
    c, s = math.cos(angle), math.sin(angle)
    return (point[0], pivot[1] + y * c - z * s, pivot[2] + y * s + z * c)


def pose(angle, bob=0.0, nod=0.0):
    verts = []
    for name, lo, hi, _, pivot, sign in BOXES:
        for p in box_corners(lo, hi):
            if pivot is not None:
                p = swing(p, pivot, sign * angle)
            if name == "head":
                p = (p[0], p[1], p[2] + nod)
            verts.append((p[0], p[1] + bob, p[2]))
    return verts


def idle_frames():
    return [pose(0.0), pose(0.0, nod=0.02)]


def walk_frames():
    # Frame 0 stands; frames 1 to 12 are one stride, shown in a loop.
    frames = [pose(0.0)]
    for k in range(1, WALK_FRAMES):
        phase = 2.0 * math.pi * (k - 1) / (WALK_FRAMES - 1)
        angle = math.radians(WALK_SWING_DEGREES) * math.sin(phase)
        frames.append(pose(angle, bob=0.02 * abs(math.sin(phase))))
    return frames


def name_bytes(name):
    return name.encode("ascii") + b"\0"


def sized(body):
    # A variable record: its size field counts the bytes after it.
    return struct.pack("<I", len(body)) + body


def fixed_segment(record_size, records):
    return struct.pack("<HII", 0, len(records), record_size) + b"".join(records)


def var_segment(records):
    return struct.pack("<HI", 0, len(records)) + b"".join(records)


def vertices_segment(verts):
    return fixed_segment(14, [struct.pack("<Hfff", 0, *map(r, v)) for v in verts])


def triangles_segment(tris):
    return fixed_segment(14, [struct.pack("<HIII", 0, *t) for t in tris])


def texture_coordinates_segment(records):
    packed = []
    for i, ((s1, t1), (s2, t2), (s3, t3)) in enumerate(records):
        packed.append(struct.pack("<HI6f", 0, i, s1, s2, s3, t1, t2, t3))
    return fixed_segment(30, packed)


def joints_segment():
    packed = []
    for name, parent, rot, tra in JOINT_LIST:
        field = name.encode("ascii").ljust(40, b"\0")
        packed.append(struct.pack("<H", 0) + field + struct.pack("<i6f", parent, *rot, *tra))
    return fixed_segment(70, packed)


def weighted_influences_segment():
    packed = []
    v = 0
    for _, _, _, joint, _, _ in BOXES:
        for _ in range(8):
            # A vertex (type 0) bound fully (weight 100) to its box's joint.
            packed.append(struct.pack("<BIIBb", 0, v, joint, 0, 100))
            v += 1
    return fixed_segment(11, packed)


def external_textures_segment():
    # The reader takes size - 3 bytes of name and skips the byte after them.
    records = []
    for path in TEXTURES:
        name = path.encode("ascii")
        records.append(struct.pack("<IH", len(name) + 3, 0) + name + b"\0")
    return var_segment(records)


def materials_segment():
    records = []
    for name, texture, flags in MATERIAL_LIST:
        # Ambient, diffuse, specular and emissive colours, then shininess.
        colours = [0.2, 0.2, 0.2, 1.0, 0.8, 0.8, 0.8, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0]
        body = struct.pack("<HI", flags, texture) + name_bytes(name) + struct.pack("<17f", *colours)
        records.append(sized(body))
    return var_segment(records)


def groups_segment():
    records = []
    for name, first_box, box_count, smoothness, material in GROUP_LIST:
        tri_idxs = range(12 * first_box, 12 * (first_box + box_count))
        body = struct.pack("<H", 0) + name_bytes(name) + struct.pack("<I", len(tri_idxs))
        body += b"".join(struct.pack("<I", i) for i in tri_idxs)
        body += struct.pack("<BI", smoothness, material)
        records.append(sized(body))
    return var_segment(records)


def frame_animation_record(name, fps, frames):
    body = struct.pack("<H", 0) + name_bytes(name) + struct.pack("<fI", fps, len(frames))
    for frame in frames:
        body += b"".join(struct.pack("<3f", *map(r, v)) for v in frame)
    return sized(body)


def frame_animations_segment():
    return var_segment(
        [
            frame_animation_record("idle", 2.0, idle_frames()),
            frame_animation_record("walk", 12.0, walk_frames()),
        ]
    )


def skeletal_animations_segment():
    # One stride of the two hip joints: rotations about x, swung both ways.
    swing_rad = r(math.radians(WALK_SWING_DEGREES))
    keyframes = [[(1, 0, swing_rad, 0.0, 0.0), (2, 0, -swing_rad, 0.0, 0.0)],
                 [(1, 0, -swing_rad, 0.0, 0.0), (2, 0, swing_rad, 0.0, 0.0)]]
    body = struct.pack("<H", 0) + name_bytes("stride") + struct.pack("<fI", 2.0, len(keyframes))
    for frame in keyframes:
        body += struct.pack("<I", len(frame))
        body += b"".join(struct.pack("<IBfff", *k) for k in frame)
    return var_segment([sized(body)])


def model_bytes():
    segments = [
        (GROUPS, groups_segment()),
        (EXTERNAL_TEXTURES, external_textures_segment()),
        (MATERIALS, materials_segment()),
        (SKELETAL_ANIMATIONS, skeletal_animations_segment()),
        (FRAME_ANIMATIONS, frame_animations_segment()),
        (VERTICES, vertices_segment(still_vertices())),
        (TRIANGLES, triangles_segment(triangles())),
        (JOINTS, joints_segment()),
        (WEIGHTED_INFLUENCES, weighted_influences_segment()),
        (TEXTURE_COORDINATES, texture_coordinates_segment(texture_coordinates())),
    ]
    entries = len(segments) + 1  # and the file size
    offset = 12 + 6 * entries
    table = b""
    for kind, data in segments:
        table += struct.pack("<HI", kind, offset)
        offset += len(data)
    table += struct.pack("<HI", FILESIZE, offset)
    header = struct.pack("<8sBBBB", b"MISFIT3D", 1, 6, 0, entries)
    return header + table + b"".join(data for _, data in segments)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_dwarf_model.py OUTPUT\n")
        return 2
    with open(argv[1], "wb") as out:
        out.write(model_bytes())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
