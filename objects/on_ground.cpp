#include "objects/on_ground.hpp"

#include "assets/landscape.hpp"

namespace {

// The upper bound stays just inside, so the ground query finds a cell. A
// value that is not a number passes through; the caller decides about it.
double clamp_half(double v, double extent) {
    double low = extent * -0.5;
    if (low > v)
        return low;
    double high = extent * 0.5 - 1e-8;
    return high < v ? high : v;
}

} // namespace

vec3 clamp_to_landscape(landscape const& land, vec3 const& p) {
    return vec3(clamp_half(p.x, land.width), p.y, clamp_half(p.z, land.depth));
}

vec3 on_ground(landscape& land, vec3 const& p) {
    return vec3(p.x, land.ground_point(p).y + ground_clearance, p.z);
}
