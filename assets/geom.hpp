#pragma once
#include "core/vec3.hpp"

#include <vector>

// Model geometry shared by every copy of the entity that shows it; it lives
// for the whole run, so it has no virtual destructor.
class geom {
public:
    double radius_sq = 0;
    vec3 center{0, 0, 0};
    // The radius the projectile hit test uses.
    double radius = 0;

    virtual void draw(bool flag) = 0;
    virtual void draw_bounds() {}

    // Centre and radius of a flat x, y, z list.
    static void compute_bounds(vec3& center, double& radius, double& radius_sq,
                               std::vector<double> const& coords);

protected:
    geom() = default;
    geom(geom const&) = default;
    ~geom() = default;
};
