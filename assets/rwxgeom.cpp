/*
 * Loads a RenderWare text model through the model script, checks it, scales it and builds its
 * buffers. The constructor calls load_rwx, then check_rwx_limits before any buffer is made,
 * because the buffers and the bounds index by the loaded data. draw then sends the vertex, sized
 * and index buffers in that order.
 */
#include "assets/rwxgeom.hpp"

#include "assets/index_conversion.hpp"
#include "assets/model_error.hpp"
#include "assets/py_shape.hpp"
#include "script/pyfunctions.hpp"

#include <sstream>

namespace bp = boost::python;

void load_rwx(std::string const& file, std::string& name, std::vector<double>& coords,
              std::vector<int>& quads) {
    // The names passed are fixed ones under data/, so no quoting is needed.
    bp::tuple result = py_shape::as_tuple(pyf::eval("from_rwx('" + file + "')"));
    pyf::list_to_vector(py_shape::as_list(result[0]), coords);
    // Quad indices are read as ints, so only this read runs inside converting_indices; the
    // coordinate read does not.
    converting_indices(file, [&] { pyf::list_to_vector(py_shape::as_list(result[1]), quads); });
    name = bp::extract<std::string>(result[2]);
}

void check_rwx_limits(std::string const& file, std::vector<double> const& coords,
                      std::vector<int> const& quads) {
    std::ostringstream why;
    if (coords.size() % 3 != 0) {
        why << coords.size() << " coordinate values, not a multiple of 3";
        throw model_error(file, why.str());
    }
    if (quads.size() % 4 != 0) {
        why << quads.size() << " quad indices, not a multiple of 4";
        throw model_error(file, why.str());
    }
    long vertices = static_cast<long>(coords.size() / 3);
    for (std::size_t i = 0; i < quads.size(); ++i) {
        if (quads[i] < 0 || quads[i] >= vertices) {
            // The indices are 0-based, and the message adds 1: index 7 at position 11 is reported
            // as quad 2 using vertex 8.
            why << "quad " << i / 4 << " uses vertex " << quads[i] + 1 << ", the model has "
                << vertices << " vertices (counted from 1)";
            throw model_error(file, why.str());
        }
    }
}

rwxgeom::rwxgeom(std::string const& file, double scale) {
    load_rwx(file, name, coords, quads);
    check_rwx_limits(file, coords, quads);
    // Scaling comes after the check and before the buffers and bounds are made, so both use the
    // scaled coordinates.
    for (double& c : coords)
        c *= scale;
    coord_buffer = gfx::make_vertex_vbo(coords);
    quad_buffer = gfx::make_index_vbo(quads, 1);
    sized_buffer = gfx::make_sized_vbo(3 * coords.size());
    compute_bounds(center, radius, radius_sq, coords);
}

void rwxgeom::draw(bool) {
    coord_buffer->draw();
    sized_buffer->draw();
    quad_buffer->draw();
}
