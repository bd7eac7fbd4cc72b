#pragma once
#include "assets/geom.hpp"
#include "core/gfx.hpp"

#include <cstdint>
#include <string>
#include <vector>

// The geometry of one frame animation of a Misfit model: a vertex buffer per
// frame over one triangle list, drawn group by group with the materials'
// textures. The current frame belongs to the geometry, so every copy of the
// entity that shares it shows the frame the latest step set.
class frame_anim_geom : public geom {
public:
    struct material {
        std::string name;
        int texture; // index into textures
        int flags;
    };
    struct group {
        std::string name;
        std::vector<int> tri_idxs;
        uint8_t smoothness;
        int material;
    };
    struct group_buffer {
        int material;
        gfx::vbo* indices;
    };

    // The walk cycle runs through frames 1 to walk_frames; frame 0 stands.
    static constexpr int walk_frames = 12;

    std::string name;
    std::vector<std::vector<double>> frames;
    std::vector<std::vector<int>> triangles;
    std::vector<material> materials;
    std::vector<group> groups;
    std::vector<std::string> texture_paths;
    // Per record: s1, t1, s2, t2, s3, t3; record i serves triangle i.
    std::vector<std::vector<double>> texcoords;
    std::vector<gfx::texture> textures;
    std::vector<gfx::vbo*> frame_buffers;
    gfx::vbo* uv_buffer = nullptr;
    std::vector<group_buffer> group_buffers;
    int frame = 0;

    // Reads the second frame animation of file through the model script.
    // Throws boost::python::error_already_set when the script fails or its
    // result has another shape, model_error when the data breaks a limit.
    explicit frame_anim_geom(std::string const& file);

    void draw(bool flag) override;
    // 0, 1, ..., 12, 1, 2, ...: frame 0 comes back only after a reset.
    virtual void next_frame();
    virtual void reset_frame();

    // Two values per vertex of the first frame: each vertex takes the pair of
    // the first corner (triangle order, then corner order) that refers to it
    // with a pair other than (0, 0).
    static std::vector<double> vertex_texcoords(std::size_t vertices,
                                                std::vector<std::vector<int>> const& triangles,
                                                std::vector<std::vector<double>> const& texcoords);
    // The vertex indices of the triangles from the group's first listed one to
    // its last, whatever lies between; flat holds three indices per triangle.
    static std::vector<int> group_indices(std::vector<int> const& flat, group const& g);
};

// Fills the output arguments from the model script's result for file.
void load_misfit_frame_anim(std::string const& file, std::string& name,
                            std::vector<std::vector<double>>& frames,
                            std::vector<std::vector<int>>& triangles,
                            std::vector<frame_anim_geom::material>& materials,
                            std::vector<frame_anim_geom::group>& groups,
                            std::vector<std::string>& texture_paths,
                            std::vector<std::vector<double>>& texcoords);

// Throws model_error naming file and the first limit the loaded data breaks:
// every index the draws and the constructor follow must stay inside its array.
void check_frame_anim_limits(std::string const& file, frame_anim_geom const& g);
