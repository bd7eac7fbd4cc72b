#pragma once
#include "core/vec3.hpp"

#include <iosfwd>
#include <vector>

// A quaternion, vector part first and scalar part last. A rotation is a unit
// quat; rotations compose by concat with the left factor applied last.
// Twelve virtual operations in this order and, by design, no virtual destructor.
struct quat {
    double x, y, z, w;

    quat(double x, double y, double z, double w) : x(x), y(y), z(z), w(w) {}

    virtual vec3 v() const;
    // Throws the C string "bork" for an index outside 0..3.
    virtual double operator[](int i) const;
    // The rotation matrix, 16 values row by row.
    virtual std::vector<double> to_mat4() const;
    virtual quat operator*(double s) const;
    virtual quat& operator/=(double s);
    // Computed as a product with 1/s.
    virtual quat operator/(double s) const;
    virtual quat& normalize();
    virtual quat normalized() const;
    // Turns p by the normalised receiver: n (p, 0) conj(n).
    virtual vec3 rotate(vec3 const& p) const;
    virtual quat conj() const;
    // The conjugate, not the negation.
    virtual quat operator-() const;
    // Reads w as an angle; the vector part is not normalised.
    virtual quat power(double t) const;

    quat(quat const&) = default;
    quat& operator=(quat const&) = default;

    static quat make(vec3 const& v, double w);
    static quat make_rot(vec3 const& axis, double angle);
    static quat from_mat3(vec3 const& r0, vec3 const& r1, vec3 const& r2);
    // Uses elements 0, 1 and 2 as the rows; the vector must hold three.
    static quat from_mat3(std::vector<vec3> const& rows);
    // The matrix whose columns are a, b and c.
    static quat from_axes(vec3 const& a, vec3 const& b, vec3 const& c);
    // The Hamilton product a b.
    static quat concat(quat const& a, quat const& b);
};

quat operator*(quat const& a, quat const& b);
quat operator*(double s, quat const& q);
quat operator+(quat const& a, quat const& b);
quat operator-(quat const& a, quat const& b);
double dot(quat const& a, quat const& b);
std::ostream& operator<<(std::ostream& os, quat const& q);

// No sign flip: for a negative dot product it runs along the longer arc.
quat slerp(quat const& q0, quat const& q1, double t);
