#include "assets/geom.hpp"

#include <cmath>

void geom::compute_bounds(vec3& center, double& radius, double& radius_sq,
                          std::vector<double> const& coords) {
    std::vector<vec3> points;
    // An incomplete last triple is left out rather than read past the end.
    for (std::size_t i = 0; i + 3 <= coords.size(); i += 3)
        points.emplace_back(coords[i], coords[i + 1], coords[i + 2]);

    for (vec3 const& p : points)
        center += p;
    center /= static_cast<double>(points.size());

    // Not the distance from the centre: |p|^2 - |c|^2, which the hit test's
    // radii have always been made of; it matches only for a centred model.
    double c2 = center.length2();
    for (vec3 const& p : points) {
        double d = std::fabs(p.length2() - c2);
        if (d > radius_sq)
            radius_sq = d;
    }
    radius = std::sqrt(radius_sq);
}
