// The options script: defaults, values, and the parser's own exits.
#include "script/embedded_texts.hpp"
#include "script/pyfunctions.hpp"
#include "tests/script/python_test_support.hpp"

#include <gtest/gtest.h>

#include <regex>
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

TEST_F(options_script, defaults) {
    parse("[]");
    EXPECT_TRUE(py<bool>("sorted(o) == sorted(['gui', 'loadstate', 'hz', 'joystick', "
                         "'invert_yaxis', 'playbackmode', 'playbackfile', 'vsync', "
                         "'startpaused', 'fourcams', 'fullscreen'])"));
    EXPECT_EQ(py<std::string>("o['playbackmode']"), "record");
    EXPECT_EQ(py<std::string>("o['playbackfile']"), "record/" + py<std::string>("session_id"));
    EXPECT_TRUE(py<bool>("o['invert_yaxis'] is True"));
    EXPECT_TRUE(py<bool>("not any(o[k] for k in ['gui', 'loadstate', 'hz', 'joystick', "
                         "'vsync', 'startpaused', 'fourcams', 'fullscreen'])"));
    EXPECT_TRUE(std::regex_match(py<std::string>("session_id"),
                                 std::regex(R"(\d{4}-\d\d-\d\d_\d\d:\d\d:\d\d)")))
        << py<std::string>("session_id");
}

TEST_F(options_script, values_flags_and_stray_arguments) {
    parse("['--playbackmode', 'replay', '--playbackfile', 'run1', 'stray', '--noinvert_yaxis', "
          "'--crapvsync', '--fourcams', '--startpaused', '--joystick']");
    EXPECT_EQ(py<std::string>("o['playbackmode']"), "replay");
    EXPECT_EQ(py<std::string>("o['playbackfile']"), "run1");
    EXPECT_TRUE(py<bool>("o['invert_yaxis'] is False and o['vsync'] and o['fourcams'] and "
                         "o['startpaused'] and o['joystick'] and not o['gui']"));
    pyf::pydict d(pyf::eval(std::string("o")));
    EXPECT_EQ(d.get_string("playbackmode"), "replay");
    EXPECT_FALSE(d.get_bool("invert_yaxis"));
}

TEST_F(options_script, the_parser_ends_the_process_on_bad_options_and_help) {
    EXPECT_EXIT(parse("['--no-such-option']"), ::testing::ExitedWithCode(2),
                "no such option: --no-such-option");
    EXPECT_EXIT(parse("['--playbackmode']"), ::testing::ExitedWithCode(2), "requires 1 argument");
    EXPECT_EXIT(parse("['--help']"), ::testing::ExitedWithCode(0), "");
}
