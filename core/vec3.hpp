#pragma once
#include <iosfwd>

// A 3-D vector or point. The operations are virtual by the system's
// convention; their declaration order is part of the type.
struct vec3 {
    double x, y, z;

    vec3(double x, double y, double z) : x(x), y(y), z(z) {}

    virtual vec3& normalize();
    // Throws the C string "bork" for an index outside 0..2.
    virtual double operator[](int i) const;
    virtual vec3 operator-() const;
    virtual vec3& operator/=(double s);
    virtual vec3& operator+=(vec3 const& b);
    // A product with the reciprocal of the length, not a division per component.
    virtual vec3 normalized() const;
    virtual double length2() const;
    virtual ~vec3() = default;

    vec3(vec3 const&) = default;
    vec3& operator=(vec3 const&) = default;
};

vec3 operator+(vec3 const& a, vec3 const& b);
vec3 operator-(vec3 const& a, vec3 const& b);
vec3 operator*(vec3 const& v, double s);
vec3 operator*(double s, vec3 const& v);
vec3 operator/(vec3 const& v, double s);
vec3 cross(vec3 const& a, vec3 const& b);
double dot(vec3 const& a, vec3 const& b);
std::ostream& operator<<(std::ostream& os, vec3 const& v);
