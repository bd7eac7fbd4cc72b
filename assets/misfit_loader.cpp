/*
 * Reads the tuple that the model script returns for a Misfit file into the frame animation's
 * vectors. Items are taken by position: frames, triangles, name, materials, groups, texture paths
 * and texture coordinates, each checked for its exact list or tuple shape. The integer reads run
 * inside converting_indices, so an index beyond int ends the load as model_error. The data is only
 * read here, and check_frame_anim_limits tests it afterwards.
 */
#include "assets/frame_anim_geom.hpp"

#include "assets/index_conversion.hpp"
#include "assets/py_shape.hpp"
#include "script/pyfunctions.hpp"

#include <boost/format.hpp>

namespace bp = boost::python;
using py_shape::as_list;
using py_shape::as_tuple;

namespace {

void read_triangles(bp::object const& item, std::vector<std::vector<int>>& triangles) {
    bp::list list = as_list(item);
    for (long i = 0, n = bp::len(list); i < n; ++i) {
        // Only the first three items of each tuple are read, so every triangle pushed holds three
        // indices; a shorter tuple raises a Python error instead.
        bp::tuple t = as_tuple(list[i]);
        triangles.push_back(
            {bp::extract<int>(t[0]), bp::extract<int>(t[1]), bp::extract<int>(t[2])});
    }
}

void read_materials(bp::object const& item, std::vector<frame_anim_geom::material>& materials) {
    bp::list list = as_list(item);
    for (long i = 0, n = bp::len(list); i < n; ++i) {
        // Materials and groups come as Python objects and are read through their attribute
        // dictionaries.
        pyf::pydict d(list[i].attr("__dict__"));
        frame_anim_geom::material m;
        m.name = d.get_string("name");
        m.texture = d.get_int("texture");
        m.flags = d.get_int("flags");
        materials.push_back(m);
    }
}

void read_groups(bp::object const& item, std::vector<frame_anim_geom::group>& groups) {
    bp::list list = as_list(item);
    for (long i = 0, n = bp::len(list); i < n; ++i) {
        pyf::pydict d(list[i].attr("__dict__"));
        frame_anim_geom::group g;
        g.name = d.get_string("name");
        // The cast keeps the low 8 bits, so a smoothness of 256 becomes 0.
        g.smoothness = static_cast<uint8_t>(d.get_int("smoothness"));
        g.material = d.get_int("material");
        pyf::tuple_to_vector(d.d["tri_idxs"], g.tri_idxs);
        groups.push_back(g);
    }
}

void read_texcoords(bp::object const& item, std::vector<std::vector<double>>& texcoords) {
    bp::list list = as_list(item);
    for (long i = 0, n = bp::len(list); i < n; ++i) {
        bp::list corners = as_list(list[i]);
        std::vector<double> record;
        // Three (s, t) pairs are flattened into six values, the layout that vertex_texcoords reads
        // as texcoords[i][2 * k] and [2 * k + 1].
        for (int k = 0; k < 3; ++k) {
            bp::tuple st = as_tuple(corners[k]);
            record.push_back(bp::extract<double>(st[0]));
            record.push_back(bp::extract<double>(st[1]));
        }
        texcoords.push_back(record);
    }
}

} // namespace

void load_misfit_frame_anim(std::string const& file, std::string& name,
                            std::vector<std::vector<double>>& frames,
                            std::vector<std::vector<int>>& triangles,
                            std::vector<frame_anim_geom::material>& materials,
                            std::vector<frame_anim_geom::group>& groups,
                            std::vector<std::string>& texture_paths,
                            std::vector<std::vector<double>>& texcoords) {
    // The file name is placed between single quotes as it stands.
    std::string expression = (boost::format("from_misfit_frame_anim('%s', scale=1)") % file).str();
    bp::tuple result = as_tuple(pyf::eval(expression));
    pyf::to_vector(result[0], frames);
    // The name, texture paths and texture coordinates are read outside converting_indices, so
    // their failures stay as error_already_set.
    converting_indices(file, [&] { read_triangles(result[1], triangles); });
    name = bp::extract<std::string>(result[2]);
    converting_indices(file, [&] {
        read_materials(result[3], materials);
        read_groups(result[4], groups);
    });
    pyf::list_to_vector(as_list(result[5]), texture_paths);
    read_texcoords(result[6], texcoords);
}
