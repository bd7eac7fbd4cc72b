#include "core/gfx.hpp"

#include <deque>

namespace gfx {

namespace {
// Buffers live for the whole run; keeping them here leaves them reachable.
vbo* new_buffer() {
    static std::deque<no_vbo> buffers;
    buffers.emplace_back();
    return &buffers.back();
}
} // namespace

void init() {}
vbo* make_vertex_vbo(std::vector<double> const&) { return new_buffer(); }
vbo* make_index_vbo(std::vector<int> const&, int) { return new_buffer(); }
vbo* make_normal_vbo(std::vector<double> const&) { return new_buffer(); }
vbo* make_texcoord_vbo(std::vector<double> const&) { return new_buffer(); }
vbo* make_sized_vbo(std::size_t) { return new_buffer(); }
void sphere(double) {}
bool window_open() { return true; }
void pump_events() {}
void draw_world(world*) {}
void shutdown() {}

} // namespace gfx
