// The tests run inside one embedded interpreter, started the way the program
// starts it, with an inherited PYTHONHOME that pyf::init must override.
#include "script/pyfunctions.hpp"
#include "tests/script/python_test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class interpreter : public ::testing::Environment {
public:
    interpreter(int argc, char** argv) : argc_(argc), argv_(argv) {}

    void SetUp() override {
        setenv("PYTHONHOME", "/nonexistent-python-home", 1);
        pyf::init(argc_, argv_);
        pyf::exec(test_support::helpers);
    }

private:
    int argc_;
    char** argv_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    test_support::program_argv.assign(argv, argv + argc);
    ::testing::AddGlobalTestEnvironment(new interpreter(argc, argv));
    return RUN_ALL_TESTS();
}
