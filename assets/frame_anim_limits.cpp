/*
 * Checks the data that load_misfit_frame_anim filled in before the frame_anim_geom constructor
 * indexes into it, and throws model_error naming the file and the first limit that is broken.
 * check_frame_anim_limits runs the checks in an order where each one relies on the ones before:
 * the frames must exist and agree on a vertex count before triangles are checked against frame 0,
 * and the triangle count is known before groups are checked against it. Materials are checked
 * against the texture paths last, since draw binds textures through them.
 */
#include "assets/frame_anim_geom.hpp"
#include "assets/model_error.hpp"

#include <sstream>

namespace {

// Frames 0 to walk_frames are drawn, so that many must exist.
constexpr std::size_t frames_needed = frame_anim_geom::walk_frames + 1;

std::string quoted(std::string const& name) {
    return " ('" + name + "')";
}

void check_frames(std::string const& file, std::vector<std::vector<double>> const& frames) {
    std::ostringstream why;
    // next_frame cycles frame through 0 to walk_frames, and each value indexes frame_buffers. With
    // walk_frames at 12, a file with 12 frames or fewer fails here.
    if (frames.size() < frames_needed) {
        why << "the second frame animation has " << frames.size() << " frames, at least "
            << frames_needed << " are needed";
        throw model_error(file, why.str());
    }
    // Elsewhere the vertex count is taken as frames[0].size() / 3, so a leftover value would be
    // part of a vertex that nothing draws or checks.
    if (frames[0].size() % 3 != 0) {
        why << "frame 0 holds " << frames[0].size() << " coordinate values, not a multiple of 3";
        throw model_error(file, why.str());
    }
    for (std::size_t f = 1; f < frames.size(); ++f) {
        // Every frame's buffer is drawn with the same index and texture buffers, which are built
        // from frame 0, so each frame must hold exactly as many values as frame 0.
        if (frames[f].size() != frames[0].size()) {
            why << "frame " << f << " holds " << frames[f].size()
                << " coordinate values, frame 0 holds " << frames[0].size();
            throw model_error(file, why.str());
        }
    }
}

void check_triangles(std::string const& file, frame_anim_geom const& g) {
    std::ostringstream why;
    if (g.triangles.empty())
        throw model_error(file, "the model has no triangles");
    // The count is a long so that a negative int index compares as negative instead of wrapping
    // the way it would against an unsigned size.
    long vertices = static_cast<long>(g.frames[0].size() / 3);
    for (std::size_t i = 0; i < g.triangles.size(); ++i) {
        for (int v : g.triangles[i]) {
            if (v < 0 || v >= vertices) {
                why << "triangle " << i << " uses vertex " << v << ", the first frame has "
                    << vertices << " vertices";
                throw model_error(file, why.str());
            }
        }
    }
    // vertex_texcoords reads record i for triangle i, so extra records are ignored but a missing
    // one would be read past the end.
    if (g.texcoords.size() < g.triangles.size()) {
        why << g.texcoords.size() << " texture coordinate records for " << g.triangles.size()
            << " triangles";
        throw model_error(file, why.str());
    }
}

void check_groups(std::string const& file, frame_anim_geom const& g) {
    long triangles = static_cast<long>(g.triangles.size());
    for (std::size_t i = 0; i < g.groups.size(); ++i) {
        frame_anim_geom::group const& group = g.groups[i];
        std::ostringstream why;
        why << "group " << i << quoted(group.name);
        // group_indices reads front() and back(), which are undefined on an empty vector.
        if (group.tri_idxs.empty()) {
            why << " lists no triangles";
            throw model_error(file, why.str());
        }
        // Only the first and last listed triangles bound the slice that group_indices takes, so
        // the entries between them are never used as indices and are not checked.
        for (long t : {group.tri_idxs.front(), group.tri_idxs.back()}) {
            if (t < 0 || t >= triangles) {
                why << " lists triangle " << t << ", the model has " << triangles << " triangles";
                throw model_error(file, why.str());
            }
        }
        // Last one below first gives an empty range; further below, none at all.
        if (group.tri_idxs.back() < group.tri_idxs.front() - 1) {
            // For example, with a first triangle of 5, a last of 4 gives begin 15 and end 15, an
            // empty slice, while a last of 3 gives end 12 below begin 15.
            why << " ends at triangle " << group.tri_idxs.back() << ", before its first triangle "
                << group.tri_idxs.front();
            throw model_error(file, why.str());
        }
    }
}

void check_materials(std::string const& file, frame_anim_geom const& g) {
    long textures = static_cast<long>(g.texture_paths.size());
    for (std::size_t i = 0; i < g.materials.size(); ++i) {
        frame_anim_geom::material const& m = g.materials[i];
        // draw binds textures[m.texture], and the constructor makes one texture per path, so the
        // index must lie below the number of paths.
        if (m.texture < 0 || m.texture >= textures) {
            std::ostringstream why;
            why << "material " << i << quoted(m.name) << " uses texture " << m.texture
                << ", the model names " << textures << " textures";
            throw model_error(file, why.str());
        }
    }
}

} // namespace

void check_frame_anim_limits(std::string const& file, frame_anim_geom const& g) {
    check_frames(file, g.frames);
    check_triangles(file, g);
    check_groups(file, g);
    check_materials(file, g);
}
