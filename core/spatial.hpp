#pragma once
#include "core/vec3.hpp"

#include <vector>

// The basis {s, u, f} looking from eye at center; s and u are not normalised
// again. Used as the rows of a rotation matrix.
std::vector<vec3> look_at(vec3 const& eye, vec3 const& center, vec3 const& up);

// Where the line through l1 and l2 meets the plane through p1, p2 and p3.
vec3 plane_intersect_line(vec3 const& p1, vec3 const& p2, vec3 const& p3, vec3 const& l1,
                          vec3 const& l2);
