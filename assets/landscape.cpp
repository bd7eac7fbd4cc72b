#include "assets/landscape.hpp"

#include "core/spatial.hpp"
#include "core/world.hpp"
#include "script/pyfunctions.hpp"

#include <stdexcept>

namespace bp = boost::python;

namespace {

anim_state centred_pose(double width, double depth) {
    return anim_state(vec3(-0.5 * width, 0, -0.5 * depth), quat::make_rot(vec3(0, 0, 1), 0));
}

// Python's own % formatting, so floats read as Python writes them: "1.0".
bp::str generator_call(int xres, int zres, double height, double width, double depth) {
    bp::str format("landscape_gen(%s,%s,%s,%s,%s)");
    return bp::str(format % bp::make_tuple(height, xres, zres, width, depth));
}

// The cell holding t (in cells) along one axis; points off the grid take the
// nearest cell so no height outside the grid is ever read.
int cell_of(double t, std::size_t vertices) {
    int last = static_cast<int>(vertices) - 2;
    if (!(t >= 0))
        return 0;
    if (t >= last + 1)
        return last;
    return static_cast<int>(t);
}

} // namespace

landscape::landscape(int xres, int zres, double height, double width, double depth)
    : entity(centred_pose(width, depth), "unnamed"),
      drawn_entity(centred_pose(width, depth), "unnamed"), texture("data/warez/grass.png", 0) {
    this->width = width;
    this->depth = depth;
    // Objects built next query the ground before the draw side sets a pose.
    draw_state = state;
    name = "landscape";

    bp::tuple result(pyf::eval(generator_call(xres, zres, height, width, depth)));
    pyf::to_vector(result[0], heights);
    pyf::to_vector(result[1], coords);
    pyf::to_vector(result[2], triangles);
    pyf::to_vector(result[3], normals);
    pyf::to_vector(result[4], texcoords);
    tri_xsize = bp::extract<double>(result[5]);
    tri_zsize = bp::extract<double>(result[6]);

    // The ground query needs whole cells; the script gives none for a size
    // below 2 that it does not refuse itself (0 or negative).
    if (heights.size() < 2 || heights[0].size() < 2)
        throw std::invalid_argument("landscape: the grid needs at least 2 x 2 vertices");
    for (std::vector<double> const& row : heights)
        if (row.size() != heights[0].size())
            throw std::invalid_argument("landscape: the height rows differ in length");

    coord_buffer = gfx::make_vertex_vbo(coords);
    triangle_buffer = gfx::make_index_vbo(triangles, 0);
    normal_buffer = gfx::make_normal_vbo(normals);
    texcoord_buffer = gfx::make_texcoord_vbo(texcoords);
}

landscape::~landscape() = default;

void landscape::add_to(world& w) {
    w.add(static_cast<drawn_entity*>(this));
}

vec3 landscape::ground_point(vec3 const& p) {
    vec3 l = to_local(p);
    double zf = l.z / tri_zsize;
    double xf = l.x / tri_xsize;
    int row = cell_of(zf, heights.size());
    int col = cell_of(xf, heights[0].size());
    double v = zf - row;
    double u = xf - col;

    auto grid = [this](int i, int j) {
        return vec3(static_cast<double>(i) * tri_xsize, heights[j][i],
                    static_cast<double>(j) * tri_zsize);
    };
    // The cell is split along its diagonal from (col+1, row) to (col, row+1);
    // a point on the diagonal takes the second triangle.
    bool first = (1 - v) * (1 - v) + (1 - u) * (1 - u) > v * v + u * u;
    vec3 a = first ? grid(col, row) : grid(col, row + 1);
    vec3 b = grid(col + 1, row);
    vec3 c = first ? grid(col, row + 1) : grid(col + 1, row + 1);
    return plane_intersect_line(a, b, c, vec3(l.x, -1, l.z), vec3(l.x, 1, l.z));
}
