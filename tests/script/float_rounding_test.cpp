// The interpreter's floats give x86-64's bits on every target. Each case is
// one that rounding first to a 64-bit significand, as the x87 unit does by
// default, turns into an exact tie and then rounds to even, one unit lower.
#include "script/pyfunctions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bp = boost::python;

namespace {

TEST(python_floats, round_once_to_the_nearest_double) {
    struct {
        char const* expression;
        char const* bits;
    } const cases[] = {
        {"1.0 + (2.0**-53 + 2.0**-80)", "0x1.0000000000001p+0"},
        {"(1 + 2.0**-26) * (1 - 2.0**-26 + 3 * 2.0**-53)", "0x1.0000000000001p+0"},
        {"1.0 / float.fromhex('0x1.fffffffffffffp+0')", "0x1.0000000000001p-1"},
        // The division above, as the normal of the landscape's vertex (49, 0) meets it.
        {"landscape_gen(1.0, 50, 50, 100.0, 100.0)[3][147]", "0x1.232b76e0138edp-3"},
    };
    for (auto const& c : cases) {
        bp::object bits = pyf::eval(std::string("float.hex(") + c.expression + ")");
        EXPECT_EQ(c.bits, std::string(bp::extract<std::string>(bits))) << c.expression;
    }
}

} // namespace
