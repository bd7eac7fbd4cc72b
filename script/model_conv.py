# Model files into plain values for the geometry classes. Uses load (misfit)
# and flatten (misc) when it runs.


def from_misfit_frame_anim(filename, scale=False):
    """The second frame animation of a Misfit model, each frame flattened,
    with the model's triangles, materials, groups, textures and texture
    coordinates."""
    b = load(filename)
    # The reader stored 1 - t; the geometry wants the file's t back.
    b.texture_coordinates = [[(s, 1 - t) for (s, t) in record]
                             for record in b.texture_coordinates]
    frames = b.frame_animations[1].frames
    if scale:
        # The still pose's height, not the frames'.
        height = b.top - b.bottom
        frames = [[(x / height * scale, y / height * scale, z / height * scale)
                   for (x, y, z) in frame]
                  for frame in frames]
    return ([flatten(frame) for frame in frames], b.triangles, b.filename,
            b.materials, b.groups, b.texture_paths, b.texture_coordinates)


def from_misfit(filename, scale=False):
    """The still vertices and triangles of a Misfit model, flattened."""
    b = load(filename)
    vertices = b.vertices
    if scale:
        height = b.top - b.bottom
        vertices = [(x / height * scale, y / height * scale, z / height * scale)
                    for (x, y, z) in vertices]
    return (flatten(vertices), flatten(b.triangles), b.filename)


def from_rwx(fil):
    """(vertex values, 0-based quad indices, object name, True) of a
    RenderWare text model. One cursor walks the lines forward only; running
    past the last line raises IndexError."""
    # The reader works on the file's bytes: lines end at b'\n' only, and
    # strip and split cut at ASCII white space only, as they did when it was
    # written for byte strings.
    with open(fil, 'rb') as f:
        lines = f.readlines()
    cursor = 0

    def text(token):
        # One character per byte, as the Misfit reader gives its names.
        return token.decode('latin-1')

    def number(typ):
        # float and int of bytes take ASCII digits only and strip only ASCII
        # white space; of what they take beyond the rules the reader was
        # written for, the underscores between digits are left to refuse.
        def convert(token):
            if b'_' in token:
                raise ValueError('invalid literal for %s(): %r' % (typ.__name__, token))
            return typ(token)
        return convert

    def rest(n):
        nonlocal cursor
        line = lines[cursor]
        cursor += 1
        return line[len(n) + 1:].strip()

    def gothere(n):
        nonlocal cursor
        while not lines[cursor].startswith(n):
            cursor += 1

    def getone(n, typ=text):
        gothere(n)
        return typ(rest(n))

    def getmany(n, typ=text):
        gothere(n)
        return [typ(token) for token in rest(n).split()]

    def getlinesmany(n, typ):
        gothere(n)
        values = []
        while lines[cursor].startswith(n):
            values += getmany(n, typ)
        return values

    name = getone(b'#Object name')
    vertices = getlinesmany(b'Vertex', number(float))
    quads = getlinesmany(b'Quad', number(int))
    faces = [q - 1 for q in quads]
    return (vertices, faces, name, True)
