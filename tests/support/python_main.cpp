// Starts the interpreter once per test process, before the first test but
// not when the tests are only listed.
#include "script/pyfunctions.hpp"

#include <gtest/gtest.h>

namespace {

int the_argc;
char** the_argv;

class python_environment : public ::testing::Environment {
public:
    void SetUp() override { pyf::init(the_argc, the_argv); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    the_argc = argc;
    the_argv = argv;
    ::testing::AddGlobalTestEnvironment(new python_environment);
    return RUN_ALL_TESTS();
}
