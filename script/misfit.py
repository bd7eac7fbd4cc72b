# Reader of Misfit Model 3D files (.mm3d). The whole file is read into one
# byte string and every field is decoded at an explicit position, little
# endian with standard sizes.
import os
import struct

header_fmt = '<8sBBBB'
fix_header_fmt = '<HII'
var_header_fmt = '<HI'

# Variable-size kinds, the end-of-file marker, then the fixed-size kinds.
data_offset_types_names = {
    0x1001: 'Meta data',
    0x0101: 'Groups',
    0x0142: 'External textures',
    0x0161: 'Materials',
    0x016c: 'Texture Projections Triangles',
    0x0191: 'Canvas Background Images',
    0x0301: 'Skeletal Animations',
    0x0321: 'Frame Animations',
    0x0326: 'Frame Animation Points',
    0x3fff: 'filesize',
    0x8001: 'Vertices',
    0x8021: 'Triangles',
    0x8026: 'Triangle Normals',
    0x8041: 'Joints',
    0x8046: 'Joint Vertices',
    0x8061: 'Points',
    0x8106: 'Smoothness Angles',
    0x8146: 'Weighted Influences',
    0x8168: 'Texture Projections',
    0x8121: 'Texture Coordinates',
}

# Names are byte strings in the file; Latin-1 keeps every byte as one
# character, so a name has as many characters as the file gives it bytes.
name_encoding = 'latin-1'
no_name = 'no name ' + 'x' * 24


class blobb(object):
    pass


class skeletal_animation(object):
    pass


class keyframe(object):
    pass


class joint(object):
    pass


class weighted_influence(object):
    pass


class frame_animation(object):
    pass


class group(object):
    pass


class material(object):
    pass


def second(p):
    return p[1]


def strlen(f, offset, maxlen=1024):
    """Length of the NUL-terminated name at offset, at most maxlen; a scan
    that reaches the end of the file first raises IndexError."""
    end = f.find(b'\0', offset, offset + maxlen)
    if end >= 0:
        return end - offset
    if offset + maxlen > len(f):
        raise IndexError('name at %d runs past the end of the file' % offset)
    return maxlen


def read_name(f, p, empty=no_name):
    """(name, position after its NUL)."""
    n = strlen(f, p)
    name = f[p:p + n].decode(name_encoding)
    return (name or empty, p + n + 1)


def read_header(f):
    magic, major, minor, unused, offset_count = struct.unpack_from(header_fmt, f, 0)
    assert magic == b'MISFIT3D', 'not a Misfit Model 3D file'
    return (offset_count, major, minor)


def read_data_offsets(f, offset_count):
    data_offsets = {}
    for i in range(offset_count):
        typ, offset = struct.unpack_from('<HI', f, 12 + 6 * i)
        data_offsets[data_offset_types_names[typ]] = offset
    assert data_offsets['filesize'] == len(f), 'file size does not match'
    return data_offsets


def fix_header(s, p):
    flags, count, size = struct.unpack_from(fix_header_fmt, s, p)
    assert flags == 0, 'segment flags are not 0'
    return (count, size)


def var_header(s, p):
    flags, count = struct.unpack_from(var_header_fmt, s, p)
    assert flags == 0, 'segment flags are not 0'
    return count


def fixed_records(f, data_offsets, name, record_size):
    """The position of every record of a fixed-size segment. A generator, so
    a count larger than the file holds fails at the file's end."""
    offset = data_offsets[name]
    count, size = fix_header(f, offset)
    assert size == record_size, '%s records are %d bytes, not %d' % (name, size, record_size)
    for i in range(count):
        yield offset + 10 + i * size


def get_vertices(f, data_offsets):
    return [struct.unpack_from('<Hfff', f, p)[1:]
            for p in fixed_records(f, data_offsets, 'Vertices', 14)]


def get_triangles(f, data_offsets):
    return [struct.unpack_from('<HIII', f, p)[1:]
            for p in fixed_records(f, data_offsets, 'Triangles', 14)]


def get_texture_coordinates(f, data_offsets):
    result = []
    for p in fixed_records(f, data_offsets, 'Texture Coordinates', 30):
        s1, s2, s3, t1, t2, t3 = struct.unpack_from('<HI6f', f, p)[2:]
        result.append([(s1, 1 - t1), (s2, 1 - t2), (s3, 1 - t3)])
    return result


def get_joints(f, data_offsets):
    if 'Joints' not in data_offsets:
        return None
    result = []
    for p in fixed_records(f, data_offsets, 'Joints', 70):
        j = joint()
        field = struct.unpack_from('<40s', f, p + 2)[0]
        j.name = field.split(b'\0', 1)[0].decode(name_encoding) or no_name
        (j.parent, j.rotx, j.roty, j.rotz,
         j.trax, j.tray, j.traz) = struct.unpack_from('<i6f', f, p + 42)
        result.append(j)
    return result


def get_weighted_influences(f, data_offsets):
    if 'Weighted Influences' not in data_offsets:
        return None
    result = []
    for p in fixed_records(f, data_offsets, 'Weighted Influences', 11):
        w = weighted_influence()
        (w.pos_type, w.pos_index, w.inf_index,
         w.inf_type, w.inf_weight) = struct.unpack_from('<BIIBb', f, p)
        result.append(w)
    return result


def get_external_textures(f, data_offsets):
    p = data_offsets['External textures']
    count = var_header(f, p)
    p += 6
    result = []
    for i in range(count):
        size = struct.unpack_from('<I', f, p)[0]
        flags, name = struct.unpack_from('<H%ds' % (size - 3), f, p + 4)
        assert flags == 0, 'texture flags are not 0'
        result.append(name.decode(name_encoding).replace('\\', os.path.sep))
        p += 4 + size
    return result


def get_skeletal_animations(f, data_offsets):
    """The first animation only; None when the segment holds none."""
    p = data_offsets['Skeletal Animations']
    count = var_header(f, p)
    if count == 0:
        return None
    p += 6 + 6
    a = skeletal_animation()
    a.name, p = read_name(f, p, 'no name')
    a.fps, frame_count = struct.unpack_from('<fI', f, p)
    p += 8
    a.frames = []
    for i in range(frame_count):
        keyframe_count = struct.unpack_from('<I', f, p)[0]
        p += 4
        frame = []
        for k in range(keyframe_count):
            key = keyframe()
            (key.joint, key.anim_type,
             key.posx, key.posy, key.posz) = struct.unpack_from('<IBfff', f, p)
            p += 17
            frame.append(key)
        a.frames.append(frame)
    return a


def get_frame_animations(f, data_offsets, n_verts):
    if 'Frame Animations' not in data_offsets:
        return None
    p = data_offsets['Frame Animations']
    count = var_header(f, p)
    p += 6
    frame_fmt = '<%df' % (3 * n_verts)
    result = []
    for i in range(count):
        a = frame_animation()
        a.name, p = read_name(f, p + 6)
        a.fps, frame_count = struct.unpack_from('<fI', f, p)
        p += 8
        a.frames = []
        for k in range(frame_count):
            values = struct.unpack_from(frame_fmt, f, p)
            p += 12 * n_verts
            a.frames.append([values[v:v + 3] for v in range(0, 3 * n_verts, 3)])
        result.append(a)
    return result


def get_groups(f, data_offsets):
    if 'Groups' not in data_offsets:
        return None
    p = data_offsets['Groups']
    count = var_header(f, p)
    p += 6
    result = []
    for i in range(count):
        g = group()
        g.name, p = read_name(f, p + 6)
        n = struct.unpack_from('<I', f, p)[0]
        p += 4
        g.tri_idxs = struct.unpack_from('<%dI' % n, f, p)
        p += 4 * n
        g.smoothness, g.material = struct.unpack_from('<BI', f, p)
        p += 5
        result.append(g)
    return result


def get_materials(f, data_offsets):
    p = data_offsets['Materials']
    count = var_header(f, p)
    p += 6
    result = []
    for i in range(count):
        m = material()
        size, m.flags, m.texture = struct.unpack_from('<IHI', f, p)
        m.name, p = read_name(f, p + 10)
        struct.unpack_from('<17f', f, p)  # colours and shininess, unused
        p += 68
        result.append(m)
    return result


handled_segments = ('External textures', 'Vertices', 'filesize', 'Triangles',
                    'Skeletal Animations', 'Joints', 'Joint Vertices',
                    'Weighted Influences', 'Frame Animations',
                    'Texture Coordinates', 'Groups', 'Materials')


def load(filename):
    """The model in filename as a blobb."""
    b = blobb()
    b.filename = filename
    with open(filename, 'rb') as fil:
        f = fil.read()
    offset_count, b.major, b.minor = read_header(f)
    data_offsets = read_data_offsets(f, offset_count)
    b.vertices = get_vertices(f, data_offsets)
    b.top = max(b.vertices, key=second)[1]
    b.bottom = min(b.vertices, key=second)[1]
    b.texture_paths = get_external_textures(f, data_offsets)
    b.triangles = get_triangles(f, data_offsets)
    b.skelanim = get_skeletal_animations(f, data_offsets)
    b.joints = get_joints(f, data_offsets)
    b.weighted_influences = get_weighted_influences(f, data_offsets)
    b.frame_animations = get_frame_animations(f, data_offsets, len(b.vertices))
    b.texture_coordinates = get_texture_coordinates(f, data_offsets)
    b.groups = get_groups(f, data_offsets)
    b.materials = get_materials(f, data_offsets)
    load.s = 'not yet implemented: %s' % [name for name in data_offsets
                                          if name not in handled_segments]
    return b
