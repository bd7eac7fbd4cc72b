/*
 * Builds a look-at basis and intersects a line with a plane, using vec3 cross and dot products.
 */
#include "core/spatial.hpp"

#include <cmath>

std::vector<vec3> look_at(vec3 const& eye, vec3 const& center, vec3 const& up) {
    vec3 d = center - eye;
    vec3 f = d * (1 / std::sqrt(d.length2()));
    vec3 s = cross(f, up.normalized());
    vec3 u = cross(s, f);
    return {s, u, f};
}

vec3 plane_intersect_line(vec3 const& p1, vec3 const& p2, vec3 const& p3, vec3 const& l1,
                          vec3 const& l2) {
    vec3 n = cross(p1 - p3, p2 - p3);
    // t is 0 at l1 and 1 at l2; a line parallel to the plane gives a zero divisor.
    double t = dot(n, p1 - l1) / dot(n, l2 - l1);
    return l1 + (l2 - l1) * t;
}
