#pragma once
#include "core/drawn_entity.hpp"
#include "core/gfx.hpp"
#include "core/vec3.hpp"

#include <vector>

// The terrain: a static grid of heights made by the landscape script, centred
// on the world's origin, which answers where the ground is below a point.
// It draws its own mesh, so it has no geometry.
class landscape : public drawn_entity {
public:
    std::vector<std::vector<double>> heights; // [z][x]
    std::vector<double> coords;               // vertex (x, z) at x + z * xres
    std::vector<int> triangles;
    std::vector<double> normals;
    std::vector<double> texcoords;
    double tri_xsize;
    double tri_zsize;
    gfx::texture texture;
    gfx::vbo* coord_buffer = nullptr;
    gfx::vbo* triangle_buffer = nullptr;
    gfx::vbo* normal_buffer = nullptr;
    gfx::vbo* texcoord_buffer = nullptr;
    double width;
    double depth;

    // Throws boost::python::error_already_set when the script fails or its
    // result has another shape (xres or zres of 1, for one).
    landscape(int xres, int zres, double height, double width, double depth);

    void draw(bool) override {}
    ~landscape() override;
    void add_to(world& w) override;
    // The terrain point below or above p, in the landscape's own frame; only
    // its y is meant to be read. Points outside the grid get the plane of
    // the nearest cell.
    virtual vec3 ground_point(vec3 const& p);
};
