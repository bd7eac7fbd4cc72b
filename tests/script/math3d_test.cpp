// The Python vec3 and quat against the program's own types for the same
// inputs, then the script's own forms and failures.
#include "core/quat.hpp"
#include "core/spatial.hpp"
#include "core/vec3.hpp"
#include "script/pyfunctions.hpp"
#include "tests/script/python_test_support.hpp"
#include "tests/support/hex_bits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using test_support::hex;
using test_support::py;
using test_support::raised;

namespace {

// Wraps the expression in a list comprehension that passes each element through float(), so a
// tuple literal or a tuple of ints still fills a vector of doubles; the expression must be
// iterable, e.g. "q_(qa)" gives the four components x, y, z, w.
std::vector<double> floats(std::string const& expression) {
    std::vector<double> out;
    pyf::to_vector(pyf::eval("[float(v) for v in (" + expression + ")]"), out);
    return out;
}

// Components come out in the order the Python helpers v_ and q_ return them, with w last for a
// quat, so the two sides can be compared index by index.
std::vector<double> values(vec3 const& v) { return {v.x, v.y, v.z}; }
std::vector<double> values(quat const& q) { return {q.x, q.y, q.z, q.w}; }
// Flattens a list of vec3 into 3n doubles in the same order vs_ produces through flatten on the
// Python side; the three look_at axes, for instance, give nine values.
std::vector<double> values(std::vector<vec3> const& vs) {
    std::vector<double> out;
    for (vec3 const& v : vs) {
        out.insert(out.end(), {v.x, v.y, v.z});
    }
    return out;
}

// The sizes are asserted first so a length mismatch stops before indexing past the shorter vector;
// each pair is then compared as hex() text rather than within a tolerance, so Python and C++ must
// agree to the last bit, and the message names the expression and the index.
void expect_same(std::vector<double> const& python, std::vector<double> const& cpp,
                 std::string const& what) {
    ASSERT_EQ(python.size(), cpp.size()) << what;
    for (std::size_t i = 0; i < cpp.size(); ++i) {
        EXPECT_EQ(hex(python[i]), hex(cpp[i])) << what << " [" << i << "]";
    }
}

// Fixture whose Python globals qa, qb, qn, va and vb are built once with the same arguments as the
// C++ members below, so each row evaluates both sides on equal inputs.
class math3d : public ::testing::Test {
protected:
    // Runs once before the suite's first test; the helpers q_, v_, vs_ and the five globals it
    // defines stay in the interpreter for every test of the suite.
    static void SetUpTestSuite() {
        pyf::exec(
            "def q_(q): return (q.x, q.y, q.z, q.w)\n"
            "def v_(v): return (v.x, v.y, v.z)\n"
            "def vs_(vs): return flatten(v_(v) for v in vs)\n"
            "qa = quat.make_rot(vec3(1, 2, 3), 0.7)\n"
            "qb = quat.make_rot(vec3(-2, 0.5, 1), 2.1)\n"
            "qn = quat(0.3, -1.2, 2.0, 0.4)\n"
            "va = vec3(0.5, -2.0, 3.25)\n"
            "vb = vec3(-1.5, 0.25, 2.0)\n");
    }
    // These members must stay in step with the Python definitions above; changing one side alone
    // makes every row that uses it mismatch.
    quat const qa = quat::make_rot(vec3(1, 2, 3), 0.7);
    quat const qb = quat::make_rot(vec3(-2, 0.5, 1), 2.1);
    // qn is not unit length (squared norm 0.09 + 1.44 + 4.0 + 0.16 = 5.69), so the rows using
    // normalized, normalize, power and to_mat4 act on a quaternion whose norm is not 1.
    quat const qn{0.3, -1.2, 2.0, 0.4};
    vec3 const va{0.5, -2.0, 3.25};
    vec3 const vb{-1.5, 0.25, 2.0};
};

}  // namespace

// Each row pairs a Python expression with the C++ result of the same operation; scalar
// multiplication is checked in both operand orders, and to_mat4 is also run on the zero quaternion
// and on a non-unit pure one.
TEST_F(math3d, quaternion_operations_match_the_program_types) {
    struct row {
        char const* python;
        std::vector<double> cpp;
    };
    for (row const& r : {
             row{"q_(qa)", values(qa)},
             row{"q_(quat.make_rot(vec3(0, 0, 2), 0))", values(quat::make_rot({0, 0, 2}, 0))},
             row{"q_(qa * qb)", values(qa * qb)},
             row{"q_(quat.concat(qb, qn))", values(quat::concat(qb, qn))},
             row{"v_(qn.rotate(va))", values(qn.rotate(va))},
             row{"v_(quat.make_rot(vec3(0, 1, 0), pi / 2).rotate(vec3(1, 0, 0)))",
                 values(quat::make_rot({0, 1, 0}, M_PI / 2).rotate({1, 0, 0}))},
             row{"q_(qn.conj())", values(qn.conj())},
             row{"q_(-qn)", values(-qn)},
             row{"q_(qn.power(0.6))", values(qn.power(0.6))},
             row{"q_(qn.normalized())", values(qn.normalized())},
             row{"q_(quat(*q_(qn)).normalize())", values(quat(qn).normalize())},
             row{"q_(qn * 2.5)", values(qn * 2.5)},
             row{"q_(2.5 * qn)", values(2.5 * qn)},
             row{"q_(qn / 4)", values(qn / 4)},
             row{"q_(qa + qn)", values(qa + qn)},
             row{"q_(qa - qn)", values(qa - qn)},
             row{"qn.to_mat4()", qn.to_mat4()},
             row{"quat(0, 0, 0, 0).to_mat4()", quat(0, 0, 0, 0).to_mat4()},
             row{"quat(0, 0, 2, 0).to_mat4()", quat(0, 0, 2, 0).to_mat4()},
         }) {
        // The Python text doubles as the failure label, so a mismatch names the operation that
        // differed.
        expect_same(floats(r.python), r.cpp, r.python);
    }
    // dot yields a single number, not an iterable, so it is read through py<double> instead of
    // floats.
    EXPECT_EQ(hex(py<double>("dot(qa, qn)")), hex(dot(qa, qn)));
}

// The four fixed matrices have traces 3, -1, -1 and -1 and differ in which diagonal entry is
// largest, so a conversion that picks its formula by trace or by largest diagonal entry is driven
// down different routes; the last two rows use a look_at frame and three arbitrary axes.
TEST_F(math3d, matrix_conversions_take_the_same_branches) {
    struct row {
        char const* python;
        quat cpp;
    };
    for (row const& r : {
             row{"quat.from_mat3(((1, 0, 0), (0, 1, 0), (0, 0, 1)))",
                 quat::from_mat3({1, 0, 0}, {0, 1, 0}, {0, 0, 1})},
             row{"quat.from_mat3(((1, 0, 0), (0, -1, 0), (0, 0, -1)))",
                 quat::from_mat3({1, 0, 0}, {0, -1, 0}, {0, 0, -1})},
             row{"quat.from_mat3(((0, 1, 0), (1, 0, 0), (0, 0, -1)))",
                 quat::from_mat3({0, 1, 0}, {1, 0, 0}, {0, 0, -1})},
             row{"quat.from_mat3(((-1, 0, 0), (0, -1, 0), (0, 0, 1)))",
                 quat::from_mat3({-1, 0, 0}, {0, -1, 0}, {0, 0, 1})},
             row{"quat.from_mat3(look_at(vec3(0, 1, 3), vec3(0, -1.5, 0), vec3(0, 1, 0)))",
                 quat::from_mat3(look_at({0, 1, 3}, {0, -1.5, 0}, {0, 1, 0}))},
             row{"quat.from_axes(va, vb, vec3(0.1, 0.2, -3))",
                 quat::from_axes(va, vb, {0.1, 0.2, -3})},
         }) {
        // q_ is added here so each row holds only the constructor call, which also serves as the
        // failure label.
        expect_same(floats(std::string("q_(") + r.python + ")"), values(r.cpp), r.python);
    }
    // Identity axes given as plain int tuples rather than vec3 must still give exactly (0, 0, 0,
    // 1); the tuple comparison with == lets the floats match the ints 0 and 1.
    EXPECT_TRUE(py<bool>("q_(quat.from_axes((1, 0, 0), (0, 1, 0), (0, 0, 1))) == (0, 0, 0, 1)"));
}

TEST_F(math3d, interpolation_and_geometry_match_the_program_types) {
    // near_qa differs from qa by only 0.01 radians, so their dot is close to 1, while opposite
    // negates every component and scales w, giving a negative dot with qa; the three slerp rows
    // thus cover a dot well below 1, one near 1 and a negative one.
    quat const near_qa = quat::make_rot(vec3(1, 2, 3), 0.71);
    quat const opposite(-qa.x, -qa.y, -qa.z, -qa.w * 0.9);
    // These two names are defined only here, not in the suite setup, so they exist in the
    // interpreter from this test onward.
    pyf::exec("near_qa = quat.make_rot(vec3(1, 2, 3), 0.71)\n"
              "opposite = quat(-qa.x, -qa.y, -qa.z, -qa.w * 0.9)\n");
    struct row {
        char const* python;
        std::vector<double> cpp;
    };
    for (row const& r : {
             row{"q_(slerp(qa, qb, 0.3))", values(slerp(qa, qb, 0.3))},
             row{"q_(slerp(qa, near_qa, 0.4))", values(slerp(qa, near_qa, 0.4))},
             row{"q_(slerp(qa, opposite, 0.25))", values(slerp(qa, opposite, 0.25))},
             row{"vs_(look_at(vec3(0, 1, 3), vec3(0, -1.5, 0), vec3(0, 1, 0)))",
                 values(look_at({0, 1, 3}, {0, -1.5, 0}, {0, 1, 0}))},
             row{"v_(plane_intersect_line(vec3(0, 1, 0), vec3(1, 1, 0), vec3(0, 1, 1), va, vb))",
                 values(plane_intersect_line({0, 1, 0}, {1, 1, 0}, {0, 1, 1}, va, vb))},
             row{"v_(cross(va, vb))", values(cross(va, vb))},
             row{"v_(va.normalized())", values(va.normalized())},
             row{"v_(vec3(*v_(va)).normalize())", values(vec3(va).normalize())},
             row{"v_(va / 3)", values(va / 3)},
             row{"v_(va * 2 + vb - (-va))", values(va * 2 + vb - (-va))},
         }) {
        expect_same(floats(r.python), r.cpp, r.python);
    }
    EXPECT_EQ(hex(py<double>("dot(va, vb)")), hex(dot(va, vb)));
}

// The same orders written out on plain tuples of floats, without math3d: the
// quotient by a number is a product with its reciprocal, normalized() such a
// quotient, normalize() a division in place, concat and rotate summed as the
// scripts write them. On these inputs a division per component in place of
// the product (or the reverse), the squares summed with the last ones first,
// or concat's terms summed in another order each give other bits; the
// grouping of rotate's two products does not matter (n ((p, 0) conj(n)) has
// the same vector part for every input).
TEST_F(math3d, division_normalising_and_products_bit_for_bit) {
    // ref_rotate normalizes q by multiplying with the reciprocal of ref_norm, forms n (p, 0)
    // conj(n) through two ref_concat calls and keeps the first three components.
    pyf::exec("import math\n"
              "def ref_times(v, f): return tuple(c * f for c in v)\n"
              "def ref_over(v, f): return tuple(c / f for c in v)\n"
              "def ref_length(v): return math.sqrt((v[0] * v[0] + v[1] * v[1]) + v[2] * v[2])\n"
              "def ref_norm(q):\n"
              "    return math.sqrt(((q[0] * q[0] + q[1] * q[1]) + q[2] * q[2]) + q[3] * q[3])\n"
              "def ref_concat(a, b):\n"
              "    ax, ay, az, aw = a\n"
              "    bx, by, bz, bw = b\n"
              "    return ((aw * bx + bw * ax) + (ay * bz - az * by),\n"
              "            (aw * by + bw * ay) + (az * bx - ax * bz),\n"
              "            (aw * bz + bw * az) + (ax * by - ay * bx),\n"
              "            aw * bw - ((ax * bx + ay * by) + az * bz))\n"
              "def ref_rotate(q, p):\n"
              "    n = ref_times(q, 1.0 / ref_norm(q))\n"
              "    return ref_concat(ref_concat(n, p + (0.0,)), (-n[0], -n[1], -n[2], n[3]))[:3]\n"
              "ref_v = (-1.93, 0.45, -0.39)\n"
              "ref_q = (0.75, 1.88, 0.9, 0.11)\n"
              "ref_a, ref_b = (-0.74, -1.2, -0.47, -0.63), (-1.66, -1.61, 0.17, -0.53)\n"
              "ref_r, ref_p = (-1.18, 0.72, -0.29, -0.74), (0.34, -0.19, -0.8)\n");
    // Guards the chosen inputs: if dividing and multiplying by the reciprocal gave the same bits
    // here, the rows below could not tell the two orders apart, so the test stops instead of
    // passing without proving anything.
    ASSERT_TRUE(py<bool>("ref_over(ref_v, 7.0) != ref_times(ref_v, 1.0 / 7) and "
                         "ref_over(ref_v, ref_length(ref_v)) != "
                         "ref_times(ref_v, 1.0 / ref_length(ref_v)) and "
                         "ref_over(ref_q, 10.0) != ref_times(ref_q, 1.0 / 10) and "
                         "ref_over(ref_q, ref_norm(ref_q)) != "
                         "ref_times(ref_q, 1.0 / ref_norm(ref_q))"));
    struct row {
        char const* script;
        char const* by_hand;
    };
    // Each row pins one script operation to one evaluation order written by hand: division by a
    // number must equal multiplication by 1.0 / 7 or 1.0 / 10, while normalize() and __itruediv__
    // must equal per-component division.
    for (row const& r : {
             row{"v_(vec3(*ref_v) / 7)", "ref_times(ref_v, 1.0 / 7)"},
             row{"v_(vec3(*ref_v).normalized())", "ref_times(ref_v, 1.0 / ref_length(ref_v))"},
             row{"v_(vec3(*ref_v).normalize())", "ref_over(ref_v, ref_length(ref_v))"},
             row{"(lambda v: (v.__itruediv__(7), v_(v))[1])(vec3(*ref_v))",
                 "ref_over(ref_v, 7.0)"},
             row{"q_(quat(*ref_q) / 10)", "ref_times(ref_q, 1.0 / 10)"},
             row{"q_(quat(*ref_q).normalized())", "ref_times(ref_q, 1.0 / ref_norm(ref_q))"},
             row{"q_(quat(*ref_q).normalize())", "ref_over(ref_q, ref_norm(ref_q))"},
             row{"q_(quat.concat(quat(*ref_a), quat(*ref_b)))", "ref_concat(ref_a, ref_b)"},
             row{"q_(quat(*ref_b) * quat(*ref_a))", "ref_concat(ref_b, ref_a)"},
             row{"v_(quat(*ref_r).rotate(vec3(*ref_p)))", "ref_rotate(ref_r, ref_p)"},
         }) {
        // Both columns go through floats, so script results and hand-built tuples are converted
        // the same way before the bitwise comparison.
        expect_same(floats(r.script), floats(r.by_hand), r.script);
    }
}

TEST_F(math3d, script_forms_of_values) {
    // The default quat is the identity with w last, and len reports its four components.
    EXPECT_TRUE(py<bool>("q_(quat()) == (0.0, 0.0, 0.0, 1.0) and len(quat()) == 4"));
    EXPECT_TRUE(py<bool>("[type(c) for c in v_(vec3(1, 2, 3))] == [float] * 3"));
    // str prints six decimals per component, separated by spaces; a quat prints its vector part
    // and w separately.
    EXPECT_EQ(py<std::string>("str(vec3(1, 2, 3))"), "(1.000000 2.000000 3.000000)");
    EXPECT_EQ(py<std::string>("str(quat(1, 2, 3, 4))"),
              "v = (1.000000 2.000000 3.000000), w = 4.000000");
    // decimals_printed is a global that the next str call follows; it is set back to 6 so later
    // tests see the default format.
    pyf::exec("decimals_printed = 2");
    EXPECT_EQ(py<std::string>("str(vec3(1, -2.5, 1/3.0))"), "(1.00 -2.50 0.33)");
    pyf::exec("decimals_printed = 6");
    EXPECT_TRUE(py<bool>("vec3(1, 2, 3).xyz() == (1.0, 2.0, 3.0)"));
    EXPECT_TRUE(py<bool>("v_(vec3.from_quat(quat(1, 2, 3, 4))) == (1.0, 2.0, 3.0)"));
    EXPECT_TRUE(py<bool>("isinstance(quat().to_mat4(), tuple) and "
                         "isinstance(look_at(vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)), "
                         "tuple)"));
    // In-place division keeps the object; v += w makes a new one.
    EXPECT_TRUE(py<bool>("(lambda v: (lambda w: w is v and v_(w) == (0.5, 1.0, 1.5))"
                         "(v.__itruediv__(2)))(vec3(1, 2, 3))"));
    // When the value is out of range clamp returns the bound itself, so clamping -3.0 to the int
    // bound -1 yields an int.
    EXPECT_TRUE(py<bool>("clamp(5, 0, 1) == 1 and clamp(0.5, 0, 1) == 0.5 and "
                         "type(clamp(-3.0, -1, 1)) is int"));
    // At t = 0.5 the result is the very object passed first, checked with is rather than by value.
    EXPECT_TRUE(py<bool>("(lambda q: crapslerp(q, quat(), 0.5) is q)(quat())"));
    EXPECT_TRUE(py<bool>("quat().reverse() is None and quat().similar(quat()) is None"));
    // Compared within a few ulps rather than bitwise, since only the factor 2π/360 is at stake.
    EXPECT_DOUBLE_EQ(py<double>("deg_to_rad_mul"), 2 * M_PI / 360);
    // A dot product just past 1 is clamped to the int bound.
    EXPECT_TRUE(py<bool>("q_(slerp(quat(), quat(0, 0, 0, -1.0000001), 0.5)) is not None"));
}

TEST_F(math3d, script_failures_are_python_errors) {
    struct row {
        char const* expression;
        char const* error;
    };
    for (row const& r : {
             // vec3 reports an index past its end as KeyError, quat as IndexError, and quat also
             // rejects the negative index -1.
             row{"vec3(0, 0, 0)[3]", "KeyError"},
             row{"quat()[4]", "IndexError"},
             row{"quat()[-1]", "IndexError"},
             row{"quat() * 'a'", "TypeError"},
             row{"'a' * quat()", "TypeError"},
             row{"quat().mul(quat())", "TypeError"},
             row{"vec3(0, 0, 0).normalized()", "ZeroDivisionError"},
             row{"vec3(0, 0, 0).normalize()", "ZeroDivisionError"},
             row{"angle(quat(), quat(0, 0, 0, 1.0000001))", "ValueError"},
             row{"plane_intersect_line(vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 0, 1), "
                 "vec3(0, 1, 0), vec3(1, 1, 0))",
                 "ZeroDivisionError"},
         }) {
        // raised gives the exception's name, compared with the class name in the row.
        EXPECT_EQ(raised(r.expression), r.error) << r.expression;
    }
    // 0.9995 exactly takes the acos branch, as in the program's slerp.
    quat const q0(0, 0, 0, 1);
    // z is sqrt(1 − 0.9995²) ≈ 0.0316, so q1 has unit length up to rounding and its dot with the
    // identity is 0.9995.
    quat const q1(0, 0, std::sqrt(1 - 0.9995 * 0.9995), 0.9995);
    pyf::exec("import math\nslerp_q1 = quat(0, 0, math.sqrt(1 - 0.9995 * 0.9995), 0.9995)\n");
    // Confirms the Python dot is exactly 0.9995 before the slerp comparison, so the row really
    // sits on that boundary.
    EXPECT_EQ(hex(py<double>("dot(quat(), slerp_q1)")), hex(0.9995));
    expect_same(floats("q_(slerp(quat(), slerp_q1, 0.5))"), values(slerp(q0, q1, 0.5)),
                "slerp at 0.9995");
}

// flatten accepts lists, generators and empty input and returns a list in each case; startgui is
// expected to fail on its import in this interpreter.
TEST(misc_script, flatten_joins_any_iterables) {
    EXPECT_TRUE(py<bool>("flatten([[1, 2], [3], []]) == [1, 2, 3]"));
    EXPECT_TRUE(py<bool>("flatten((i, i) for i in range(2)) == [0, 0, 1, 1]"));
    EXPECT_TRUE(py<bool>("flatten([]) == []"));
    EXPECT_EQ(raised("startgui()"), "ModuleNotFoundError");
}
