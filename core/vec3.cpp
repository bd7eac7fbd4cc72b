/*
 * Implements vec3 arithmetic component by component; normalized and operator/ multiply by a
 * reciprocal, 1/length or 1/s, rather than dividing each component.
 */
#include "core/vec3.hpp"

#include <cmath>
#include <ostream>

// For a zero-length vector each component becomes 0/0.
vec3& vec3::normalize() { return *this /= std::sqrt(length2()); }

double vec3::operator[](int i) const {
    switch (i) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    }
    // Reached for any index outside 0..2; the thrown value is a char const*, so only a catch of
    // that type takes it.
    throw "bork";
}

vec3 vec3::operator-() const { return vec3(-x, -y, -z); }

vec3& vec3::operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
}

vec3& vec3::operator+=(vec3 const& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
}

vec3 vec3::normalized() const {
    double r = 1 / std::sqrt(length2());
    return vec3(x * r, y * r, z * r);
}

double vec3::length2() const { return x * x + y * y + z * z; }

vec3 operator+(vec3 const& a, vec3 const& b) { return vec3(a.x + b.x, a.y + b.y, a.z + b.z); }
vec3 operator-(vec3 const& a, vec3 const& b) { return vec3(a.x - b.x, a.y - b.y, a.z - b.z); }
vec3 operator*(vec3 const& v, double s) { return vec3(v.x * s, v.y * s, v.z * s); }
vec3 operator*(double s, vec3 const& v) { return vec3(v.x * s, v.y * s, v.z * s); }
vec3 operator/(vec3 const& v, double s) { return v * (1 / s); }

// For example cross((1,0,0), (0,1,0)) gives (0,0,1).
vec3 cross(vec3 const& a, vec3 const& b) {
    return vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double dot(vec3 const& a, vec3 const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Writes, for example, "(1 2 3)" using the stream's current number formatting.
std::ostream& operator<<(std::ostream& os, vec3 const& v) {
    return os << "(" << v.x << " " << v.y << " " << v.z << ")";
}
