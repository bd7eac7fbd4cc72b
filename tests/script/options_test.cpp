// The options script's values; its defaults and the parser's exits are
// checked through read_options, in the loop's tests.
#include "script/embedded_texts.hpp"
#include "script/pyfunctions.hpp"
#include "tests/script/python_test_support.hpp"

#include <gtest/gtest.h>

#include <string>

using test_support::py;

namespace {

class options_script : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pyf::exec(pyf::texts::options);
        pyf::exec("saved_argv = list(sys.argv)");
    }
    void TearDown() override { pyf::exec("sys.argv = list(saved_argv)"); }

    // Parses the command line "game <arguments>" into the global o.
    void parse(std::string const& arguments) {
        pyf::exec(("sys.argv = ['game'] + " + arguments + "\no = opt()[0].__dict__").c_str());
    }
};

}  // namespace

// Every word is an option or an option's value: a stray one ends the process
// as a usage error, which the loop's tests check.
TEST_F(options_script, values_and_flags_leave_no_word_over) {
    parse("['--playbackmode', 'replay', '--playbackfile', 'run1', '--noinvert_yaxis', "
          "'--crapvsync', '--fourcams', '--startpaused', '--joystick']");
    EXPECT_TRUE(py<bool>("opt()[1] == []"));
    EXPECT_EQ(py<std::string>("o['playbackmode']"), "replay");
    EXPECT_EQ(py<std::string>("o['playbackfile']"), "run1");
    EXPECT_TRUE(py<bool>("o['invert_yaxis'] is False and o['vsync'] and o['fourcams'] and "
                         "o['startpaused'] and o['joystick'] and not o['gui']"));
    pyf::pydict d(pyf::eval(std::string("o")));
    EXPECT_EQ(d.get_string("playbackmode"), "replay");
    EXPECT_FALSE(d.get_bool("invert_yaxis"));
}
