# The terrain: a height field made into a regular triangle mesh with vertex
# normals and texture coordinates. Uses vec3 and cross (math3d) and flatten
# (misc) when it runs.
import math


def generate(height, xres, zres):
    """zres rows of xres heights, h[z][x]."""
    return [[height / 2.0 * (math.cos(30 * abs(xres / 2.0 - x) / xres) +
                             math.cos(30 * abs(zres / 2.0 - z) / zres))
             for x in range(xres)]
            for z in range(zres)]


def landscape_gen(height, xres, zres, width, depth):
    """(h, coords, triangles, normals, texc, tri_xsize, tri_zsize)."""
    tri_xsize = width / (xres - 1.0)
    tri_zsize = depth / (zres - 1.0)
    h = generate(height, xres, zres)

    coords = []
    for z in range(zres):
        for x in range(xres):
            coords += [x * tri_xsize, h[z][x], z * tri_zsize]

    # Made once per vertex: the landscape is generated at every start.
    positions = [vec3(coords[i], coords[i + 1], coords[i + 2])
                 for i in range(0, len(coords), 3)]

    def triangle_normal(a, b, c):
        A = positions[a]
        return cross(positions[b] - A, positions[c] - A).normalized()

    # Each cell is split along its diagonal from (x+1, z) to (x, z+1); cells
    # holds the (first, second) triangle normals of every cell.
    triangles = []
    cells = []
    for z in range(zres - 1):
        for x in range(xres - 1):
            first = [x + z * xres, x + (z + 1) * xres, x + 1 + z * xres]
            second = [x + 1 + (z + 1) * xres, x + 1 + z * xres,
                      x + (z + 1) * xres]
            triangles += first
            triangles += second
            cells.append((triangle_normal(*first), triangle_normal(*second)))

    def first_of(x, z):
        return cells[x + z * (xres - 1)][0]

    def second_of(x, z):
        return cells[x + z * (xres - 1)][1]

    def both_of(x, z):
        return first_of(x, z) + second_of(x, z)

    def normal_sum(x, z):
        # The normals of the triangles around (x, z) in a fixed order, so the
        # rounding is the same wherever the mesh is made.
        right = xres - 1
        bottom = zres - 1
        if x == 0 and z == 0:
            return first_of(0, 0)
        if x == right and z == bottom:
            return second_of(x - 1, z - 1)
        if x == right and z == 0:
            return first_of(x - 1, 0) + second_of(x - 1, 0)
        if x == 0 and z == bottom:
            return first_of(0, z - 1) + second_of(0, z - 1)
        if z == 0:
            return both_of(x - 1, 0) + first_of(x, 0)
        if z == bottom:
            return second_of(x - 1, z - 1) + both_of(x, z - 1)
        if x == 0:
            return both_of(0, z - 1) + first_of(0, z)
        if x == right:
            return second_of(x - 1, z - 1) + both_of(x - 1, z)
        return (second_of(x - 1, z - 1) + both_of(x, z - 1) + first_of(x, z) +
                both_of(x - 1, z))

    normals = flatten(normal_sum(x, z).normalized().xyz()
                      for z in range(zres) for x in range(xres))

    texc = []
    for z in range(zres):
        for x in range(xres):
            texc += [x / (xres - 1.0) * 20, z / (zres - 1.0) * 20]

    return (h, coords, triangles, normals, texc, tri_xsize, tri_zsize)
