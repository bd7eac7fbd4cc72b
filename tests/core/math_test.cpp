#include "core/anim_state.hpp"
#include "core/quat.hpp"
#include "core/spatial.hpp"
#include "core/vec3.hpp"
#include "tests/support/hex_bits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using test_support::at_run_time;
using test_support::hex;

namespace {

double const eps = 1e-12;

void expect_near(vec3 const& a, vec3 const& b, double tol = eps) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void expect_near(quat const& a, quat const& b, double tol = eps) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
    EXPECT_NEAR(a.w, b.w, tol);
}

void expect_bits(vec3 const& got, vec3 const& want) {
    EXPECT_EQ(hex(got.x), hex(want.x)) << "x";
    EXPECT_EQ(hex(got.y), hex(want.y)) << "y";
    EXPECT_EQ(hex(got.z), hex(want.z)) << "z";
}

void expect_bits(quat const& got, quat const& want) {
    EXPECT_EQ(hex(got.x), hex(want.x)) << "x";
    EXPECT_EQ(hex(got.y), hex(want.y)) << "y";
    EXPECT_EQ(hex(got.z), hex(want.z)) << "z";
    EXPECT_EQ(hex(got.w), hex(want.w)) << "w";
}

bool same_bits(vec3 const& a, vec3 const& b) {
    return hex(a.x) == hex(b.x) && hex(a.y) == hex(b.y) && hex(a.z) == hex(b.z);
}

bool same_bits(quat const& a, quat const& b) {
    return hex(a.x) == hex(b.x) && hex(a.y) == hex(b.y) && hex(a.z) == hex(b.z) &&
           hex(a.w) == hex(b.w);
}

// The fixed orders of operations written out with plain doubles, apart from
// the code under test; vec3 and quat only hold the values here. Each test's
// input is one on which the other orders named beside it give other bits.
namespace by_hand {

double length(vec3 const& v) {
    return std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
}

vec3 minus(vec3 const& a, vec3 const& b) {
    return vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}

vec3 cross(vec3 const& a, vec3 const& b) {
    return vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double dot(vec3 const& a, vec3 const& b) {
    return (a.x * b.x + a.y * b.y) + a.z * b.z;
}

double norm(quat const& q) {
    return std::sqrt(((q.x * q.x + q.y * q.y) + q.z * q.z) + q.w * q.w);
}

quat times(quat const& q, double s) {
    return quat(q.x * s, q.y * s, q.z * s, q.w * s);
}

quat over(quat const& q, double s) {
    return quat(q.x / s, q.y / s, q.z / s, q.w / s);
}

quat plus(quat const& a, quat const& b) {
    return quat(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}

quat minus(quat const& a, quat const& b) {
    return quat(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}

double dot(quat const& a, quat const& b) {
    return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w;
}

// w = a.w b.w - (va . vb); v = cross(va, vb) + (a.w vb + b.w va).
quat concat(quat const& a, quat const& b) {
    return quat((a.y * b.z - a.z * b.y) + (a.w * b.x + b.w * a.x),
                (a.z * b.x - a.x * b.z) + (a.w * b.y + b.w * a.y),
                (a.x * b.y - a.y * b.x) + (a.w * b.z + b.w * a.z),
                a.w * b.w - ((a.x * b.x + a.y * b.y) + a.z * b.z));
}

// q0 cos(theta) + q2 sin(theta), q2 = q1 - q0 c divided in place by its norm;
// the inputs' c lie in [-1, 1], where the clamp keeps them.
quat slerp_by_acos(quat const& q0, quat const& q1, double t) {
    double c = by_hand::dot(q0, q1);
    double theta = std::acos(at_run_time(c)) * t;
    quat q2 = minus(q1, times(q0, c));
    q2 = over(q2, norm(q2));
    return plus(times(q0, std::cos(theta)), times(q2, std::sin(theta)));
}

// q0 + (q1 - q0) t, divided in place by its norm.
quat slerp_linear(quat const& q0, quat const& q1, double t) {
    quat r = plus(q0, times(minus(q1, q0), t));
    return over(r, norm(r));
}

} // namespace by_hand

template <class F> bool throws_bork(F f) {
    try {
        f();
    } catch (char const* s) {
        return std::string(s) == "bork";
    }
    return false;
}

} // namespace

TEST(Vec3, IndexingAndBork) {
    vec3 v(1, 2, 3);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 3);
    EXPECT_TRUE(throws_bork([&] { v[3]; }));
    EXPECT_TRUE(throws_bork([&] { v[-1]; }));
}

// In place a division by the length, as a copy a product with its
// reciprocal; v / s is v * (1/s). On this input a division per component in
// place of the product, the product in place of the division, or the length
// summed as xx + (yy + zz) each give other bits.
TEST(Vec3, NormalisingAndDividingKeepTheirOrders) {
    vec3 const v(-1.93, 0.45, -0.39);
    double const len = by_hand::length(v), r = 1 / len;
    vec3 const divided(v.x / len, v.y / len, v.z / len), multiplied(v.x * r, v.y * r, v.z * r);
    ASSERT_FALSE(same_bits(divided, multiplied));
    expect_bits(v.normalized(), multiplied);
    vec3 w = v;
    EXPECT_EQ(&w.normalize(), &w);
    expect_bits(w, divided);

    double const s = 7, rs = 1 / s;
    vec3 const quotient(v.x / s, v.y / s, v.z / s), product(v.x * rs, v.y * rs, v.z * rs);
    ASSERT_FALSE(same_bits(quotient, product));
    expect_bits(v / s, product);
    w = v;
    w /= s;
    expect_bits(w, quotient);
}

TEST(Vec3, Operators) {
    vec3 a(1, 2, 3), b(4, 5, 6);
    expect_near(a + b, vec3(5, 7, 9));
    expect_near(a - b, vec3(-3, -3, -3));
    expect_near(a * 2, vec3(2, 4, 6));
    expect_near(2 * a, vec3(2, 4, 6));
    expect_near(-a, vec3(-1, -2, -3));
    expect_near(cross(vec3(1, 0, 0), vec3(0, 1, 0)), vec3(0, 0, 1));
    EXPECT_EQ(dot(a, b), 32);
    EXPECT_EQ(a.length2(), 14);
    vec3 c = a;
    c += b;
    c /= 2;
    expect_near(c, vec3(2.5, 3.5, 4.5));
}

TEST(Vec3, StreamOutputUsesTheStreamFormat) {
    std::ostringstream os;
    os.setf(std::ios::fixed);
    os << vec3(1, 2, 3);
    EXPECT_EQ(os.str(), "(1.000000 2.000000 3.000000)");
    std::ostringstream q;
    q << quat(1, 2, 3, 4);
    EXPECT_EQ(q.str(), "(1 2 3 4)");
}

TEST(Vec3, ZeroLengthGivesNotANumberWithoutError) {
    vec3 n = vec3(0, 0, 0).normalized();
    EXPECT_TRUE(std::isnan(n.x));
}

TEST(Quat, MakeRot) {
    expect_bits(quat::make_rot(vec3(0, 0, 1), 0), quat(0, 0, 0, 1));
    expect_bits(quat::make_rot(vec3(0, 0, 2), 0.7), quat::make_rot(vec3(0, 0, 1), 0.7));
    expect_near(quat::make_rot(vec3(0, 1, 0), M_PI / 2).rotate(vec3(1, 0, 0)), vec3(0, 0, -1));

    // The axis times the reciprocal of its length; a division per component
    // gives other bits here. (The half angle as a / 2 has the same bits as
    // a * 0.5 for every a, so no input tells those apart.)
    vec3 const axis(-1.46, 1.39, 1.06);
    double const angle = -0.98;
    double const r = 1 / by_hand::length(axis);
    double const h = at_run_time(angle * 0.5);
    double const s = std::sin(h), c = std::cos(h);
    expect_bits(quat::make_rot(axis, angle),
                quat(axis.x * r * s, axis.y * r * s, axis.z * r * s, c));
}

TEST(Quat, RotateNormalisesTheReceiver) {
    quat q = quat::make_rot(vec3(1, 2, 3), 0.9);
    vec3 p(0.3, -2, 5);
    expect_near((q * 3.0).rotate(p), q.rotate(p));
    // The conjugate turns back.
    expect_near(q.conj().rotate(q.rotate(p)), p, 1e-12);
}

// n = q times the reciprocal of its norm, then (n (p, 0)) conj(n). Here the
// division by the norm, or the norm summed as (xx + yy) + (zz + ww), gives
// other bits. The other grouping, n ((p, 0) conj(n)), gives the same vector
// part for every input (each rounding meets its mirror image), so no input
// tells it apart.
TEST(Quat, RotateBitForBit) {
    quat const q(-1.18, 0.72, -0.29, -0.74);
    vec3 const p(0.34, -0.19, -0.8);
    quat const n = by_hand::times(q, 1 / by_hand::norm(q));
    quat const r = by_hand::concat(by_hand::concat(n, quat(p.x, p.y, p.z, 0)), n.conj());
    expect_bits(q.rotate(p), vec3(r.x, r.y, r.z));
}

TEST(Quat, IndexingConjugateAndPower) {
    quat q(1, 2, 3, 4);
    EXPECT_EQ(q[3], 4);
    EXPECT_TRUE(throws_bork([&] { q[4]; }));
    expect_bits(-q, quat(-1, -2, -3, 4));
    expect_bits(q.conj(), quat(-1, -2, -3, 4));
    expect_bits(q.power(0), quat(0, 0, 0, 1));
    double const pi = at_run_time(M_PI);
    expect_bits(quat(1, 0, 0, M_PI).power(1), quat(std::sin(pi), 0, 0, std::cos(pi)));
}

TEST(Quat, HamiltonProductComposesLeftFactorLast) {
    quat a = quat::make_rot(vec3(0, 0, 1), M_PI / 2);
    quat b = quat::make_rot(vec3(1, 0, 0), M_PI / 2);
    vec3 p(0, 1, 0);
    expect_near((a * b).rotate(p), a.rotate(b.rotate(p)), 1e-12);
    // i * j = k
    expect_bits(quat(1, 0, 0, 0) * quat(0, 1, 0, 0), quat(0, 0, 1, 0));
}

// On these factors each other order gives other bits: w as
// ((a.w b.w - x) - y) - z, or with (y + z) or (x + z) summed first; any one
// component of the vector part summed from left to right, in either order of
// the two products.
TEST(Quat, HamiltonProductBitForBit) {
    quat const a(-0.74, -1.2, -0.47, -0.63), b(-1.66, -1.61, 0.17, -0.53);
    expect_bits(quat::concat(a, b), by_hand::concat(a, b));
    expect_bits(a * b, by_hand::concat(a, b));
    expect_bits(b * a, by_hand::concat(b, a));
}

TEST(Quat, ScalarOperations) {
    quat q(1, 2, 3, 4);
    expect_bits(2.0 * q, quat(2, 4, 6, 8));
    quat r = q;
    r /= 2;
    expect_bits(r, quat(0.5, 1, 1.5, 2));
    EXPECT_EQ(dot(q, q), 30);
    expect_bits(q + q, quat(2, 4, 6, 8));
    expect_bits(q - q, quat(0, 0, 0, 0));
}

// As for vec3: in place a division by the norm, as a copy the quotient
// q / norm, which is q * (1/norm). On this input a division per component in
// the copy or the quotient, the product in place, or the norm summed as
// (xx + yy) + (zz + ww) each give other bits.
TEST(Quat, NormalisingAndDividingKeepTheirOrders) {
    quat const q(0.75, 1.88, 0.9, 0.11);
    double const norm = by_hand::norm(q);
    ASSERT_FALSE(same_bits(by_hand::over(q, norm), by_hand::times(q, 1 / norm)));

    expect_bits(q.normalized(), by_hand::times(q, 1 / norm));
    quat n = q;
    EXPECT_EQ(&n.normalize(), &n);
    expect_bits(n, by_hand::over(q, norm));

    double const s = 10;
    ASSERT_FALSE(same_bits(by_hand::over(q, s), by_hand::times(q, 1 / s)));
    expect_bits(q / s, by_hand::times(q, 1 / s));
    n = q;
    n /= s;
    expect_bits(n, by_hand::over(q, s));
}

struct from_mat3_case {
    char const* what;
    vec3 r0, r1, r2;
    quat expected;
};

TEST(Quat, FromMat3Branches) {
    double h = std::sqrt(0.5);
    from_mat3_case const cases[] = {
        {"identity, positive trace", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0, 1}},
        {"trace -1, i = 0", {1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0, 0}},
        {"tie keeps i = 0", {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {h, h, 0, 0}},
        {"i = 1", {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0, 0}},
        {"i = 2", {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, 1, 0}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        expect_near(quat::from_mat3(c.r0, c.r1, c.r2), c.expected);
        expect_near(quat::from_mat3(std::vector<vec3>{c.r0, c.r1, c.r2}), c.expected);
    }
}

// The trace summed as (m00 + m11) + m22 and the root as
// sqrt(((mii - mjj) - mkk) + 1), each difference times s = 0.5 / r. On these
// matrices the trace m00 + (m11 + m22), the root with (mjj + mkk) first or
// with the 1 added first, and any one difference divided by 2r in place of
// the product with s each give other bits.
TEST(Quat, FromMat3BitForBit) {
    {
        SCOPED_TRACE("positive trace");
        vec3 const r0(-0.3, 1.8, -0.2), r1(0.3, 1.6, -2.0), r2(-0.7, 1.6, 0.6);
        double const r = std::sqrt(((r0.x + r1.y) + r2.z) + 1);
        double const s = 0.5 / r;
        expect_bits(quat::from_mat3(r0, r1, r2),
                    quat((r2.y - r1.z) * s, (r0.z - r2.x) * s, (r1.x - r0.y) * s, 0.5 * r));
    }
    {
        SCOPED_TRACE("trace not positive, i = 2, j = 0, k = 1");
        vec3 const r0(-1.7, -0.2, 1.3), r1(-0.9, -0.6, 0.2), r2(1.2, -0.3, 1.5);
        double const r = std::sqrt(((r2.z - r0.x) - r1.y) + 1);
        double const s = 0.5 / r;
        expect_bits(quat::from_mat3(std::vector<vec3>{r0, r1, r2}),
                    quat((r2.x + r0.z) * s, (r2.y + r1.z) * s, 0.5 * r, (r1.x - r0.y) * s));
    }
}

TEST(Quat, ToMat4RoundTrip) {
    quat const qs[] = {quat::make_rot(vec3(1, 2, 3), 0.9), quat::make_rot(vec3(0, 1, 0), 3.0),
                       quat::make_rot(vec3(-1, 0.2, 0.1), 2.5)};
    for (quat const& q : qs) {
        std::vector<double> m = q.to_mat4();
        ASSERT_EQ(m.size(), 16u);
        vec3 p(0.4, -1.5, 2);
        vec3 mp(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
        expect_near(mp, q.rotate(p), 1e-12);
        EXPECT_EQ(m[15], 1);
        quat back = quat::from_mat3(vec3(m[0], m[1], m[2]), vec3(m[4], m[5], m[6]),
                                    vec3(m[8], m[9], m[10]));
        if (dot(back, q) < 0)
            back = back * -1.0;
        expect_near(back, q, 1e-12);
        // from_axes takes columns: the transpose, so the inverse rotation.
        quat inv = quat::from_axes(vec3(m[0], m[1], m[2]), vec3(m[4], m[5], m[6]),
                                   vec3(m[8], m[9], m[10]));
        expect_near(inv.rotate(q.rotate(p)), p, 1e-12);
    }
}

// The diagonal as 1 - (yy + zz); (1 - yy) - zz in any of the three diagonal
// elements gives other bits here.
TEST(Quat, ToMat4BitForBit) {
    quat const q(0.68, 0.72, -0.24, 0.1);
    double const xs = q.x * 2, ys = q.y * 2, zs = q.z * 2;
    double const wx = q.w * xs, wy = q.w * ys, wz = q.w * zs;
    double const xx = q.x * xs, xy = q.x * ys, xz = q.x * zs;
    double const yy = q.y * ys, yz = q.y * zs, zz = q.z * zs;
    std::vector<double> const want = {1 - (yy + zz),
                                      xy - wz,
                                      xz + wy,
                                      0,
                                      xy + wz,
                                      1 - (xx + zz),
                                      yz - wx,
                                      0,
                                      xz - wy,
                                      yz + wx,
                                      1 - (xx + yy),
                                      0,
                                      0,
                                      0,
                                      0,
                                      1};
    std::vector<double> const got = q.to_mat4();
    ASSERT_EQ(got.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(hex(got[i]), hex(want[i])) << "element " << i;
}

TEST(Quat, ToMat4OfDegenerateQuaternions) {
    std::vector<double> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(quat(0, 0, 0, 0).to_mat4(), identity);
    EXPECT_EQ(quat(0, 0, 0, 2).to_mat4(), identity);
    std::vector<double> m = quat(0, 0, 2, 0).to_mat4();
    EXPECT_EQ(m[0], -7);
    EXPECT_EQ(m[5], -7);
    EXPECT_EQ(m[10], 1);
    EXPECT_EQ(m[15], 1);
}

TEST(Slerp, OfAQuaternionWithItself) {
    quat q = quat::make_rot(vec3(0, 1, 0), 0.5);
    for (double t : {0.0, 0.3, 1.0})
        expect_near(slerp(q, q, t), q);
}

// Above 0.9995 the linear branch, else the acos branch. The inputs tell the
// orders apart: in the acos branch q2 times the reciprocal of its norm, or
// the norm or the dot product summed with the last terms first; in the
// linear branch q0 (1 - t) + q1 t, or r times the reciprocal of its norm.
TEST(Slerp, BothBranchesBitForBit) {
    {
        SCOPED_TRACE("acos branch");
        quat const q0(0.28, 0.89, 0.33, 1.91), q1(-0.97, 0.72, 1.12, -0.44);
        ASSERT_LE(by_hand::dot(q0, q1), 0.9995);
        expect_bits(slerp(q0, q1, 0.94), by_hand::slerp_by_acos(q0, q1, 0.94));
    }
    {
        SCOPED_TRACE("linear branch");
        quat const q0(1.7, -0.17, -0.89, 1.15), q1(1.713, -0.19, -0.883, 1.134);
        ASSERT_GT(by_hand::dot(q0, q1), 0.9995);
        expect_bits(slerp(q0, q1, 0.12), by_hand::slerp_linear(q0, q1, 0.12));
    }
}

// d exactly 0.9995 (the double nearest it) takes the acos branch, the next
// double above it the linear one; at t = 0.25 the two branches differ in
// bits, so a >= in place of the > shows.
TEST(Slerp, ThresholdIsStrict) {
    quat const q0(0, 0, 0, 1);
    for (double d : {0.9995, std::nextafter(0.9995, 1.0)}) {
        SCOPED_TRACE(hex(d));
        quat const q1(std::sqrt(1 - d * d), 0, 0, d);
        ASSERT_EQ(hex(by_hand::dot(q0, q1)), hex(d));
        quat const by_acos = by_hand::slerp_by_acos(q0, q1, 0.25);
        quat const linear = by_hand::slerp_linear(q0, q1, 0.25);
        ASSERT_FALSE(same_bits(by_acos, linear));
        expect_bits(slerp(q0, q1, 0.25), d > 0.9995 ? linear : by_acos);
    }
}

TEST(Slerp, NegativeDotTakesTheLongerArc) {
    quat a = quat::make_rot(vec3(0, 0, 1), 0.2);
    quat b = quat::make_rot(vec3(0, 0, 1), 0.4) * -1.0; // same orientation as +0.4
    ASSERT_LT(dot(a, b), 0);
    // Halfway along the longer arc the rotation angle moves away from 0.3.
    quat mid = slerp(a, b, 0.5);
    vec3 p = mid.rotate(vec3(1, 0, 0));
    double angle = std::atan2(p.y, p.x);
    EXPECT_GT(std::fabs(angle - 0.3), 1.0);
}

TEST(AnimState, DefaultAndInterpolate) {
    anim_state d;
    expect_bits(d.rot, quat(0, 0, 0, 1));
    expect_near(d.pos, vec3(0, 0, 0));
    anim_state a(vec3(1, 2, 3), quat::make_rot(vec3(0, 1, 0), 0.1));
    anim_state b(vec3(-1, 0, 5), quat::make_rot(vec3(1, 1, 0), 1.3));
    anim_state s0 = anim_state::interpolate(a, b, 0), s1 = anim_state::interpolate(a, b, 1);
    expect_near(s0.pos, a.pos);
    expect_near(s0.rot, a.rot);
    expect_near(s1.pos, b.pos);
    expect_near(s1.rot, b.rot);
}

// pos = a (1 - t) + b t; here a + (b - a) t gives other bits.
TEST(AnimState, InterpolateBitForBit) {
    anim_state const a(vec3(-1.46, 1.39, 1.06), quat::make_rot(vec3(0, 1, 0), 0.1));
    anim_state const b(vec3(-0.98, -0.02, -0.2), quat::make_rot(vec3(1, 1, 0), 1.3));
    double const t = 0.65;
    anim_state const mid = anim_state::interpolate(a, b, t);
    expect_bits(mid.pos, vec3(a.pos.x * (1 - t) + b.pos.x * t, a.pos.y * (1 - t) + b.pos.y * t,
                              a.pos.z * (1 - t) + b.pos.z * t));
    expect_bits(mid.rot, slerp(a.rot, b.rot, t));
}

// f = (center - eye) times the reciprocal of its length, s = cross(f, up
// normalised by the reciprocal), u = cross(s, f). On these points f or up
// divided per component gives other bits.
TEST(Spatial, LookAtBitForBit) {
    vec3 const eye(1.35, 0.23, 0.57), center(-1.26, 1.97, 1.44), up(-1.52, -0.67, 0.89);
    vec3 const d = by_hand::minus(center, eye);
    double const rf = 1 / by_hand::length(d), ru = 1 / by_hand::length(up);
    vec3 const f(d.x * rf, d.y * rf, d.z * rf);
    vec3 const s = by_hand::cross(f, vec3(up.x * ru, up.y * ru, up.z * ru));
    std::vector<vec3> const basis = look_at(eye, center, up);
    ASSERT_EQ(basis.size(), 3u);
    expect_bits(basis[0], s);
    expect_bits(basis[1], by_hand::cross(s, f));
    expect_bits(basis[2], f);
}

TEST(Spatial, PlaneIntersectLine) {
    // The plane y = 2 and a vertical line through (3, *, -1).
    vec3 p = plane_intersect_line(vec3(0, 2, 0), vec3(1, 2, 0), vec3(0, 2, 1), vec3(3, 10, -1),
                                  vec3(3, 9, -1));
    expect_near(p, vec3(3, 2, -1));
    // A parallel line divides by zero without an error.
    vec3 q = plane_intersect_line(vec3(0, 2, 0), vec3(1, 2, 0), vec3(0, 2, 1), vec3(0, 5, 0),
                                  vec3(1, 5, 0));
    EXPECT_FALSE(std::isfinite(q.x));
}

// n = cross(p1 - p3, p2 - p3), t = dot(n, p1 - l1) / dot(n, l2 - l1), then
// l1 + (l2 - l1) t. Here l1 (1 - t) + l2 t, t as a product with the
// reciprocal, or the dot products summed with (y + z) first give other bits.
TEST(Spatial, PlaneIntersectLineBitForBit) {
    vec3 const p1(0.86, 0.67, -0.99), p2(-1.74, 1.85, 1.23), p3(0.2, 0.17, 1.41);
    vec3 const l1(-0.19, -0.42, -0.65), l2(-0.97, -1.9, 0.59);
    vec3 const n = by_hand::cross(by_hand::minus(p1, p3), by_hand::minus(p2, p3));
    vec3 const along = by_hand::minus(l2, l1);
    double const t = by_hand::dot(n, by_hand::minus(p1, l1)) / by_hand::dot(n, along);
    expect_bits(plane_intersect_line(p1, p2, p3, l1, l2),
                vec3(l1.x + along.x * t, l1.y + along.y * t, l1.z + along.z * t));
}
