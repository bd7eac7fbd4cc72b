/*
 * Quaternion arithmetic with x, y and z as the vector part and w as the scalar: products,
 * conjugates, normalization, conversion to a row-major 4x4 matrix and from a 3x3 one, and slerp
 * between orientations.
 */
#include "core/quat.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {
double norm(quat const& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }
} // namespace

vec3 quat::v() const { return vec3(x, y, z); }

double quat::operator[](int i) const {
    switch (i) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    }
    // Any index outside 0 to 3 throws a C string, not a std::exception.
    throw "bork";
}

std::vector<double> quat::to_mat4() const {
    // s is 2 for any nonzero quat and 0 for the zero quat, which then yields the identity matrix;
    // the result is a pure rotation only for a unit quat.
    double s = (x * x + y * y + z * z + w * w) > 0 ? 2 : 0;
    double xs = x * s, ys = y * s, zs = z * s;
    double wx = w * xs, wy = w * ys, wz = w * zs;
    double xx = x * xs, xy = x * ys, xz = x * zs;
    double yy = y * ys, yz = y * zs, zz = z * zs;
    return {1 - (yy + zz), xy - wz,       xz + wy,       0,
            xy + wz,       1 - (xx + zz), yz - wx,       0,
            xz - wy,       yz + wx,       1 - (xx + yy), 0,
            0,             0,             0,             1};
}

quat quat::operator*(double s) const { return quat(x * s, y * s, z * s, w * s); }

quat& quat::operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
}

quat quat::operator/(double s) const { return *this * (1 / s); }

// A zero quat divides by a zero norm here and turns every component into NaN.
quat& quat::normalize() { return *this /= norm(*this); }

quat quat::normalized() const { return *this / norm(*this); }

vec3 quat::rotate(vec3 const& p) const {
    quat n = normalized();
    // Rotates p as n p n* with p as a pure quat; normalizing first keeps a non-unit quat from
    // scaling p, so make_rot((0,0,1), π/2) turns (1,0,0) into (0,1,0).
    return concat(concat(n, make(p, 0)), n.conj()).v();
}

quat quat::conj() const { return quat(-x, -y, -z, w); }

quat quat::operator-() const { return conj(); }

quat quat::power(double t) const {
    double s = std::sin(t * w);
    return quat(x * s, y * s, z * s, std::cos(t * w));
}

quat quat::make(vec3 const& v, double w) { return quat(v.x, v.y, v.z, w); }

quat quat::make_rot(vec3 const& axis, double angle) {
    vec3 n = axis.normalized();
    // Quats hold half the angle: π about z gives (0,0,1,0), and the axis is normalized, so its
    // length does not matter.
    double h = angle * 0.5;
    double s = std::sin(h), c = std::cos(h);
    return quat(n.x * s, n.y * s, n.z * s, c);
}

quat quat::from_mat3(vec3 const& r0, vec3 const& r1, vec3 const& r2) {
    vec3 const* m[3] = {&r0, &r1, &r2};
    auto at = [&](int i, int j) { return (*m[i])[j]; };
    // With a positive trace, w = 0.5·sqrt(tr + 1); the identity has tr = 3, so r = 2, w = 1 and
    // the vector part is zero.
    double tr = (at(0, 0) + at(1, 1)) + at(2, 2);
    if (tr > 0) {
        double r = std::sqrt(tr + 1);
        double s = 0.5 / r;
        return quat((at(2, 1) - at(1, 2)) * s, (at(0, 2) - at(2, 0)) * s,
                    (at(1, 0) - at(0, 1)) * s, 0.5 * r);
    }
    // Strict comparisons: ties keep the lower index.
    static int const next[3] = {1, 2, 0};
    // Otherwise the largest diagonal entry keeps r away from zero: 180° about x has diagonal
    // (1,-1,-1), so i = 0, r = 2 and the result is (1,0,0,0).
    int i = 0;
    if (at(1, 1) > at(0, 0)) i = 1;
    if (at(2, 2) > at(i, i)) i = 2;
    int j = next[i], k = next[j];
    double r = std::sqrt(((at(i, i) - at(j, j)) - at(k, k)) + 1);
    double s = 0.5 / r;
    double c[3];
    c[i] = 0.5 * r;
    double w = (at(k, j) - at(j, k)) * s;
    c[j] = (at(i, j) + at(j, i)) * s;
    c[k] = (at(i, k) + at(k, i)) * s;
    return quat(c[0], c[1], c[2], w);
}

quat quat::from_mat3(std::vector<vec3> const& rows) { return from_mat3(rows[0], rows[1], rows[2]); }

quat quat::from_axes(vec3 const& a, vec3 const& b, vec3 const& c) {
    // a, b and c are taken as the matrix's columns and transposed into rows.
    return from_mat3(vec3(a.x, b.x, c.x), vec3(a.y, b.y, c.y), vec3(a.z, b.z, c.z));
}

quat quat::concat(quat const& a, quat const& b) {
    vec3 va = a.v(), vb = b.v();
    // Hamilton product: w = aw·bw − va·vb and vector = va×vb + aw·vb + bw·va; rotating by
    // concat(a, b) applies b first, then a.
    double w = a.w * b.w - (va.x * vb.x + va.y * vb.y + va.z * vb.z);
    vec3 c = cross(va, vb);
    return quat(c.x + (a.w * vb.x + b.w * va.x), c.y + (a.w * vb.y + b.w * va.y),
                c.z + (a.w * vb.z + b.w * va.z), w);
}

quat operator*(quat const& a, quat const& b) { return quat::concat(a, b); }
quat operator*(double s, quat const& q) { return q * s; }
quat operator+(quat const& a, quat const& b) {
    return quat(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
quat operator-(quat const& a, quat const& b) {
    return quat(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
double dot(quat const& a, quat const& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

std::ostream& operator<<(std::ostream& os, quat const& q) {
    return os << "(" << q.x << " " << q.y << " " << q.z << " " << q.w << ")";
}

quat slerp(quat const& q0, quat const& q1, double t) {
    double d = dot(q0, q1);
    // For nearly equal quats, q1 − q0·c below would be close to zero, so a linear blend
    // renormalized to unit length is used instead.
    if (d > 0.9995) {
        quat r = q0 + ((q1 - q0) * t);
        r /= norm(r);
        return r;
    }
    // A d that is not a number passes the clamp unchanged.
    double c = d < -1 ? -1 : (d > 1 ? 1 : d);
    // theta is t times the angle between the quats, and q2 is q1's part orthogonal to q0; from
    // identity to make_rot(z, π/2), d ≈ 0.707 and t = 0.5 gives a rotation of π/4.
    double theta = std::acos(c) * t;
    quat q2 = q1 - q0 * c;
    q2 /= norm(q2);
    return q0 * std::cos(theta) + q2 * std::sin(theta);
}
