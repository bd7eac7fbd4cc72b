#pragma once
#include "assets/geom.hpp"
#include "core/gfx.hpp"

#include <string>
#include <vector>

// The geometry of a RenderWare text model: quads over one vertex list.
class rwxgeom : public geom {
public:
    std::vector<double> coords;
    std::vector<int> quads;
    std::string name;
    gfx::vbo* coord_buffer = nullptr;
    gfx::vbo* quad_buffer = nullptr;
    gfx::vbo* sized_buffer = nullptr;

    // Reads file through the model script, scales it and makes its buffers.
    // Throws boost::python::error_already_set when the script fails or its
    // result has another shape, model_error when the data breaks a limit.
    rwxgeom(std::string const& file, double scale);

    void draw(bool flag) override;
};

// Fills name, coords and quads (0-based, four per quad) from the model script.
void load_rwx(std::string const& file, std::string& name, std::vector<double>& coords,
              std::vector<int>& quads);

// Throws model_error unless coords holds whole vertices and quads whole quads
// over them.
void check_rwx_limits(std::string const& file, std::vector<double> const& coords,
                      std::vector<int> const& quads);
