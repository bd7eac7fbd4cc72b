/*
 * Supplies Python source, run in the interpreter by the Misfit reader tests, that builds Misfit
 * Model 3D files byte by byte. Record helpers pack single vertices, triangles, joints, textures
 * and animations; fixed and var prefix a list of records with flags and count, and fixed also with
 * the record size. standard_segments gives one valid body per segment name, and mm3d assembles a
 * header, an offset table and the bodies, with arguments that drop, replace, move, repeat or cut
 * segments. SEG_TYPE inverts data_offset_types_names, so this source must run after that mapping
 * exists in the interpreter's globals.
 */
#include "tests/script/mm3d_builder.hpp"

namespace test_support {

// mm3d writes a 12-byte header (magic, bytes 1, 6 and 0, then the entry count), 6 bytes per table
// entry, then the bodies; start = 12 + 6 * count is the first body's offset, e.g. ten segments
// plus the file size entry give 12 + 66 = 78. Table offsets are taken before cut trims the data,
// but total is taken after, so the declared size matches the shortened file and reading fails only
// past its end. Every extra_types entry points at start, and each segment named in over is
// appended after the standard ones.
char const mm3d_builder[] = R"(
import struct
from struct import pack

SEG_TYPE = dict((name, typ) for typ, name in data_offset_types_names.items())

def fixed(records, size, flags=0, count=None):
    n = len(records) if count is None else count
    return pack('<HII', flags, n, size) + b''.join(records)

def var(records, flags=0, count=None):
    n = len(records) if count is None else count
    return pack('<HI', flags, n) + b''.join(records)

def vertex(x, y, z):
    return pack('<Hfff', 0, x, y, z)

def triangle(a, b, c):
    return pack('<HIII', 0, a, b, c)

def texcoord(s, t):
    return pack('<HI6f', 0, 99, *(tuple(s) + tuple(t)))

def joint_record(name, parent, values):
    return pack('<H40si6f', 0, name, parent, *values)

def influence(*fields):
    return pack('<BIIBb', *fields)

def texture(name, flags=0, size=None):
    """The name field holds size - 3 bytes: the name cut or padded with NULs."""
    size = len(name) + 3 if size is None else size
    width = max(size - 3, 0)
    return pack('<IH', size, flags) + name[:width].ljust(width, b'\0') + b'\0'

def skeletal(name, fps, frames):
    body = pack('<IH', 0, 0) + name + b'\0' + pack('<fI', fps, len(frames))
    for keys in frames:
        body += pack('<I', len(keys))
        for key in keys:
            body += pack('<IBfff', *key)
    return body

def frame_anim(name, fps, frames):
    body = pack('<IH', 0, 0) + name + b'\0' + pack('<fI', fps, len(frames))
    for frame in frames:
        for v in frame:
            body += pack('<3f', *v)
    return body

def group_record(name, tris, smoothness, material):
    return (pack('<IH', 0, 0) + name + b'\0' + pack('<I', len(tris)) +
            pack('<%dI' % len(tris), *tris) + pack('<BI', smoothness, material))

def material_record(name, flags, texture):
    return pack('<IHI', 0, flags, texture) + name + b'\0' + pack('<17f', *([0.5] * 17))

STILL = [(0.0, -0.5, 0.0), (1.0, 1.5, 0.0), (0.0, 0.5, 2.0)]

def walk_frame(k):
    return [(x + k, y, z - k) for (x, y, z) in STILL]

def standard_segments():
    return [
        ('Vertices', fixed([vertex(*v) for v in STILL], 14)),
        ('Triangles', fixed([triangle(0, 1, 2), triangle(2, 1, 0)], 14)),
        ('External textures', var([texture(b'skins\\dwarf\\skin.png'),
                                   texture(b'plain.png')])),
        ('Skeletal Animations', var([skeletal(b'idle', 10.0,
                                              [[(0, 1, 0.5, 0.25, 0.0)], []])])),
        ('Joints', fixed([joint_record(b'root', -1, (1, 2, 3, 4, 5, 6))], 70)),
        ('Weighted Influences', fixed([influence(0, 1, 2, 3, -4)], 11)),
        ('Frame Animations', var([frame_anim(b'still', 5.0, [STILL]),
                                  frame_anim(b'walk', 12.0,
                                             [walk_frame(k) for k in range(13)])])),
        ('Texture Coordinates', fixed([texcoord((0.0, 1.0, 0.5), (0.25, 0.0, 1.0)),
                                       texcoord((0.1, 0.2, 0.3), (0.5, 0.5, 0.5))], 30)),
        ('Groups', var([group_record(b'body', [0, 1], 60, 0)])),
        ('Materials', var([material_record(b'skin', 0, 0)])),
    ]

def mm3d(over=None, magic=b'MISFIT3D', size_delta=0, filesize=True, extra_types=(),
         last=None, cut=0, repeat=None):
    """over: segment name -> bytes or None (left out); last: a segment moved to
    the end; cut: bytes removed from the end (the filesize entry still
    matches); repeat: (name, bytes) appended with a second table entry."""
    segments = [(n, b) for (n, b) in standard_segments()]
    over = over or {}
    for name, body in over.items():
        segments = [(n, b) for (n, b) in segments if n != name]
        if body is not None:
            segments.append((name, body))
    if last is not None:
        segments = ([(n, b) for (n, b) in segments if n != last] +
                    [(n, b) for (n, b) in segments if n == last])
    if repeat is not None:
        segments.append(repeat)
    count = len(segments) + (1 if filesize else 0) + len(extra_types)
    start = 12 + 6 * count
    table = b''
    data = b''
    for name, body in segments:
        table += pack('<HI', SEG_TYPE[name], start + len(data))
        data += body
    data = data[:len(data) - cut]
    for typ in extra_types:
        table += pack('<HI', typ, start)
    total = start + len(data)
    if filesize:
        table += pack('<HI', 0x3fff, total + size_delta)
    return pack('<8sBBBB', magic, 1, 6, 0, count) + table + data

def write_model(path, data):
    with open(path, 'wb') as f:
        f.write(data)
    return path
)";

}  // namespace test_support
