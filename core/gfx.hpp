#pragma once
#include <cstddef>
#include <string>
#include <vector>

class world;

// The whole interface to drawing and the window. This build is headless:
// every operation does nothing and the window is always open.
namespace gfx {

// A vertex-buffer handle. Buffers are never destroyed.
struct vbo {
    virtual void draw() = 0;

protected:
    ~vbo() = default;
};

struct no_vbo : vbo {
    void draw() override {}
};

// A texture handle named by its image file, which is never read.
class texture {
public:
    texture(std::string const& file, int flag);
    texture(texture const&) = default;
    texture& operator=(texture const&) = default;
    virtual ~texture() = default;
    virtual void bind() {}
};

void init();
vbo* make_vertex_vbo(std::vector<double> const& coords);
vbo* make_index_vbo(std::vector<int> const& indices, int quads);
vbo* make_normal_vbo(std::vector<double> const& normals);
vbo* make_texcoord_vbo(std::vector<double> const& texcoords);
vbo* make_sized_vbo(std::size_t n);
void sphere(double radius);
bool window_open();
void pump_events();
void draw_world(world* w);
void save_screenshot(std::string const& file);
void shutdown();

} // namespace gfx
