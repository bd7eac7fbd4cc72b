#include "assets/frame_anim_geom.hpp"

#include "assets/path_directory.hpp"
#include "script/pyfunctions.hpp"

frame_anim_geom::frame_anim_geom(std::string const& file) {
    load_misfit_frame_anim(file, name, frames, triangles, materials, groups, texture_paths,
                           texcoords);
    // Everything below indexes by the loaded data, so it is checked first.
    check_frame_anim_limits(file, *this);
    frame = 0;

    std::string directory = path_directory(file);
    for (std::string const& path : texture_paths)
        textures.emplace_back(directory + path, 0);

    for (std::vector<double> const& f : frames)
        frame_buffers.push_back(gfx::make_vertex_vbo(f));

    uv_buffer =
        gfx::make_texcoord_vbo(vertex_texcoords(frames[0].size() / 3, triangles, texcoords));

    std::vector<int> flat = flatten_vector(triangles);
    for (group const& g : groups)
        group_buffers.push_back({g.material, gfx::make_index_vbo(group_indices(flat, g), 0)});

    compute_bounds(center, radius, radius_sq, frames[0]);
}

void frame_anim_geom::draw(bool) {
    frame_buffers[frame]->draw();
    uv_buffer->draw();
    // Groups are matched by the material's texture index, not by the
    // material's place in the list; the model files are laid out for that.
    for (material const& m : materials) {
        textures[m.texture].bind();
        for (group_buffer const& b : group_buffers)
            if (b.material == m.texture)
                b.indices->draw();
    }
}

void frame_anim_geom::next_frame() {
    frame = frame % walk_frames + 1;
}

void frame_anim_geom::reset_frame() {
    frame = 0;
}

std::vector<double>
frame_anim_geom::vertex_texcoords(std::size_t vertices,
                                  std::vector<std::vector<int>> const& triangles,
                                  std::vector<std::vector<double>> const& texcoords) {
    std::vector<double> uv(2 * vertices, 0.0);
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            std::size_t v = static_cast<std::size_t>(triangles[i][k]);
            // (0, 0) counts as not yet set, so a later corner may still fill it.
            if (uv[2 * v] == 0 && uv[2 * v + 1] == 0) {
                uv[2 * v] = texcoords[i][2 * k];
                uv[2 * v + 1] = texcoords[i][2 * k + 1];
            }
        }
    }
    return uv;
}

std::vector<int> frame_anim_geom::group_indices(std::vector<int> const& flat, group const& g) {
    std::size_t begin = static_cast<std::size_t>(g.tri_idxs.front()) * 3;
    std::size_t end = static_cast<std::size_t>(g.tri_idxs.back()) * 3 + 3;
    return std::vector<int>(flat.begin() + begin, flat.begin() + end);
}
