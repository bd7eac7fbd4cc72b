#include "core/anim_state.hpp"
#include "core/quat.hpp"
#include "core/spatial.hpp"
#include "core/vec3.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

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

void expect_same(quat const& a, quat const& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.w, b.w);
}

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

TEST(Vec3, NormalizedMultipliesByTheReciprocal) {
    // For length 5 the two forms differ: 3 * (1/5) is not 3/5.
    vec3 v(3, 4, 0);
    EXPECT_EQ(v.normalized().x, 3 * (1 / 5.0));
    EXPECT_NE(v.normalized().x, 0.6);
    vec3 w = v;
    EXPECT_EQ(&w.normalize(), &w);
    EXPECT_EQ(w.x, 0.6); // in place: a division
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
    // v / s is v * (1/s).
    vec3 q = vec3(1, 1, 1) / 3.0;
    EXPECT_EQ(q.x, 1 * (1 / 3.0));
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
    expect_same(quat::make_rot(vec3(0, 0, 1), 0), quat(0, 0, 0, 1));
    expect_same(quat::make_rot(vec3(0, 0, 2), 0.7), quat::make_rot(vec3(0, 0, 1), 0.7));
    expect_near(quat::make_rot(vec3(0, 1, 0), M_PI / 2).rotate(vec3(1, 0, 0)), vec3(0, 0, -1));
}

TEST(Quat, RotateNormalisesTheReceiver) {
    quat q = quat::make_rot(vec3(1, 2, 3), 0.9);
    vec3 p(0.3, -2, 5);
    expect_near((q * 3.0).rotate(p), q.rotate(p));
    // The conjugate turns back.
    expect_near(q.conj().rotate(q.rotate(p)), p, 1e-12);
}

TEST(Quat, IndexingConjugateAndPower) {
    quat q(1, 2, 3, 4);
    EXPECT_EQ(q[3], 4);
    EXPECT_TRUE(throws_bork([&] { q[4]; }));
    expect_same(-q, quat(-1, -2, -3, 4));
    expect_same(q.conj(), quat(-1, -2, -3, 4));
    expect_same(q.power(0), quat(0, 0, 0, 1));
    expect_same(quat(1, 0, 0, M_PI).power(1), quat(std::sin(M_PI), 0, 0, std::cos(M_PI)));
}

TEST(Quat, HamiltonProductComposesLeftFactorLast) {
    quat a = quat::make_rot(vec3(0, 0, 1), M_PI / 2);
    quat b = quat::make_rot(vec3(1, 0, 0), M_PI / 2);
    vec3 p(0, 1, 0);
    expect_near((a * b).rotate(p), a.rotate(b.rotate(p)), 1e-12);
    expect_same(quat::concat(a, b), a * b);
    // i * j = k
    expect_same(quat(1, 0, 0, 0) * quat(0, 1, 0, 0), quat(0, 0, 1, 0));
}

TEST(Quat, ScalarOperations) {
    quat q(1, 2, 3, 4);
    expect_same(2.0 * q, quat(2, 4, 6, 8));
    expect_same(q / 3.0, q * (1 / 3.0));
    quat r = q;
    r /= 2;
    expect_same(r, quat(0.5, 1, 1.5, 2));
    EXPECT_EQ(dot(q, q), 30);
    expect_same(q + q, quat(2, 4, 6, 8));
    expect_same(q - q, quat(0, 0, 0, 0));
    quat n = q;
    n.normalize();
    expect_near(n, q.normalized());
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
        if (dot(back, q) < 0) back = back * -1.0;
        expect_near(back, q, 1e-12);
        // from_axes takes columns: the transpose, so the inverse rotation.
        quat inv = quat::from_axes(vec3(m[0], m[1], m[2]), vec3(m[4], m[5], m[6]),
                                   vec3(m[8], m[9], m[10]));
        expect_near(inv.rotate(q.rotate(p)), p, 1e-12);
    }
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

TEST(Slerp, Branches) {
    quat q = quat::make_rot(vec3(0, 1, 0), 0.5);
    for (double t : {0.0, 0.3, 1.0})
        expect_near(slerp(q, q, t), q);

    // d exactly 0.9995 takes the acos branch: the result keeps unit norm and
    // lies between the two.
    quat a(0, 0, 0, 1), b(std::sqrt(1 - 0.9995 * 0.9995), 0, 0, 0.9995);
    ASSERT_EQ(dot(a, b), 0.9995);
    quat mid = slerp(a, b, 0.5);
    EXPECT_NEAR(dot(mid, mid), 1, 1e-12);
    EXPECT_NEAR(mid.x, std::sin(std::acos(0.9995) / 2), 1e-12);

    // Above it the normalised linear branch.
    quat c(0.01, 0, 0, 1);
    quat lin = slerp(a, c, 0.5);
    quat expect = a + (c - a) * 0.5;
    expect = expect / std::sqrt(dot(expect, expect));
    expect_near(lin, expect, 1e-15);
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
    expect_same(d.rot, quat(0, 0, 0, 1));
    expect_near(d.pos, vec3(0, 0, 0));
    anim_state a(vec3(1, 2, 3), quat::make_rot(vec3(0, 1, 0), 0.1));
    anim_state b(vec3(-1, 0, 5), quat::make_rot(vec3(1, 1, 0), 1.3));
    anim_state s0 = anim_state::interpolate(a, b, 0), s1 = anim_state::interpolate(a, b, 1);
    expect_near(s0.pos, a.pos);
    expect_near(s0.rot, a.rot);
    expect_near(s1.pos, b.pos);
    expect_near(s1.rot, b.rot);
    expect_near(anim_state::interpolate(a, b, 0.5).pos, vec3(0, 1, 4));
}

TEST(Spatial, LookAt) {
    std::vector<vec3> b = look_at(vec3(0, 1, 3), vec3(0, -1.5, 0), vec3(0, 1, 0));
    ASSERT_EQ(b.size(), 3u);
    double l = std::sqrt(15.25);
    expect_near(b[0], vec3(3 / l, 0, 0));
    expect_near(b[1], vec3(0, 9 / 15.25, -7.5 / 15.25));
    expect_near(b[2], vec3(0, -2.5 / l, -3 / l));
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
