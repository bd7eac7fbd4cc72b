/*
 * Tests read_options, which parses the command line that set_argv places in the embedded
 * interpreter's sys.argv, by checking both the dictionary it returns and what it leaves in
 * the_settings (playbackmode, invert_yaxis, session_id). Each case sets sys.argv just before its
 * read_options call, because the parser reads whatever the list holds at that moment. Usage errors
 * and --help end the process, so those cases run in a child, either as a gtest death test or
 * through run_in_child, and are judged by exit code and output.
 */
#include "core/settings.hpp"
#include "loop/options.hpp"
#include "script/pyfunctions.hpp"
#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iostream>
#include <regex>
#include <set>
#include <string>

namespace {

// The command line the options script parses.
void set_argv(std::initializer_list<char const*> args) {
    // The arguments are spliced into Python source as single-quoted literals, so Python interprets
    // any backslash escape in them; set_argv({"--a", "b"}) runs sys.argv = ['game', '--a', 'b'].
    std::string list = "import sys\nsys.argv = ['game'";
    for (char const* a : args)
        list += std::string(", '") + a + "'";
    pyf::exec((list + "]\n").c_str());
}

} // namespace

// With no arguments, the defaults are record mode, an inverted y axis and a playback file named
// after the session.
TEST(Options, WithoutArgumentsRecordToTheSessionFileWithEveryFlagOff) {
    set_argv({});
    pyf::pydict options = read_options();
    EXPECT_EQ(the_settings.playbackmode, record);
    EXPECT_TRUE(the_settings.invert_yaxis);
    // The session id is a date and a time joined by an underscore.
    EXPECT_TRUE(std::regex_match(the_settings.session_id, std::regex(R"(\d{4}-\d\d-\d\d_\d\d:\d\d:\d\d)")))
        << the_settings.session_id;
    EXPECT_EQ(options.get_string("playbackfile"), "record/" + the_settings.session_id);
    EXPECT_EQ(options.get_string("playbackfile"), default_playback_file());
    EXPECT_EQ(options.get_string("playbackmode"), "record");

    // Collecting the keys checks that the dictionary holds exactly these eleven options, with none
    // extra and none missing.
    std::set<std::string> keys;
    boost::python::list const names = options.d.keys();
    for (long i = 0; i < boost::python::len(names); ++i)
        keys.insert(boost::python::extract<std::string>(names[i]));
    EXPECT_EQ(keys, (std::set<std::string>{"gui", "loadstate", "hz", "joystick", "invert_yaxis", "playbackmode",
                                           "playbackfile", "vsync", "startpaused", "fourcams", "fullscreen"}));
    // The flags are the bools themselves, not values that merely convert.
    EXPECT_EQ(boost::python::object(options.d["invert_yaxis"]).ptr(), Py_True);
    // Comparing the object pointer against Py_False rejects 0 or None, which would only convert to
    // false.
    for (char const* flag : {"gui", "loadstate", "hz", "joystick", "vsync", "startpaused", "fourcams", "fullscreen"})
        EXPECT_EQ(boost::python::object(options.d[flag]).ptr(), Py_False) << flag;
}

// Both the --opt=value form and the separate-word form are accepted, and --noinvert_yaxis is the
// only case that clears the inversion.
TEST(Options, ModeNamesAndFlags) {
    struct case_ {
        std::initializer_list<char const*> args;
        int mode;
        bool invert;
    };
    for (case_ const& c : {
             case_{{"--playbackmode=replay", "--playbackfile=run1"}, replay, true},
             case_{{"--playbackmode", "render"}, render, true},
             case_{{"--playbackmode=replayeveryframe"}, replayeveryframe, true},
             case_{{"--playbackmode=single_thread"}, single_thread, true},
             case_{{"--playbackmode=record"}, record, true},
             case_{{"--noinvert_yaxis", "--playbackfile", "run2"}, record, false},
         }) {
        set_argv(c.args);
        pyf::pydict options = read_options();
        // The first argument labels a failing case.
        EXPECT_EQ(the_settings.playbackmode, c.mode) << *c.args.begin();
        EXPECT_EQ(the_settings.invert_yaxis, c.invert) << *c.args.begin();
    }
    set_argv({"--playbackfile", "run2"});
    EXPECT_EQ(read_options().get_string("playbackfile"), "run2");
    set_argv({"--playbackmode=replay", "--playbackfile=run1", "--fourcams", "--startpaused", "--joystick"});
    pyf::pydict options = read_options();
    EXPECT_EQ(options.get_string("playbackfile"), "run1");
    EXPECT_TRUE(options.get_bool("fourcams"));
    EXPECT_TRUE(options.get_bool("startpaused"));
    EXPECT_TRUE(options.get_bool("joystick"));
}

TEST(Options, StringsComeBackAsTheCommandLinesBytes) {
    // What the interpreter makes of a byte 0xff that does not decode.
    set_argv({"--playbackfile=record/no\\udcffsuch"});
    pyf::pydict options = read_options();
    EXPECT_EQ(options.get_fs_string("playbackfile"), "record/no\xffsuch");
}

// Parsing leaves std::cout printing bools as words, so a fresh stream given cout's flags must
// print true as "true".
TEST(Options, BoolsPrintAsWordsAfterwards) {
    set_argv({});
    read_options();
    std::ostringstream os;
    os.flags(std::cout.flags());
    os << true;
    EXPECT_EQ(os.str(), "true");
}

// Bad options exit with code 2, and their message is matched against stderr.
TEST(Options, TheParserEndsTheProcessOnABadOptionAndAfterTheHelp) {
    // A death test fails as well when the statement returns.
    EXPECT_EXIT(
        {
            set_argv({"--nosuchoption"});
            read_options();
        },
        testing::ExitedWithCode(2), "no such option: --nosuchoption");
    EXPECT_EXIT(
        {
            set_argv({"--playbackmode"});
            read_options();
        },
        testing::ExitedWithCode(2), "--playbackmode option requires 1 argument");
    // A death test matches only stderr, so the help case runs through run_in_child to inspect
    // stdout and the exit status.
    child_result const help = run_in_child([] {
        set_argv({"--help"});
        read_options();
        std::cout << "went on";
    });
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("record (default), replay, replayeveryframe, render"), std::string::npos) << help.out;
    // The missing "went on" shows that read_options never returned after printing the help.
    EXPECT_EQ(help.out.find("went on"), std::string::npos);
}

// Taken for "record", a mistyped mode would record over the file meant for
// replay.
TEST(Options, AValueThatNamesNoModeIsAUsageError) {
    // The reported field is a regex, so a backslash the report prints literally has to be doubled.
    struct bad_mode {
        char const* value;    // as Python source
        char const* reported; // as a pattern for the report
    };
    for (bad_mode const& m : {bad_mode{"replya", "replya"}, bad_mode{"", ""}, bad_mode{"Record", "Record"},
                              // A byte 0xff that does not decode, as the interpreter shows it.
                              bad_mode{"replay\\udcff", "replay\\\\udcff"}}) {
        // The parentheses in the expected message are escaped because EXPECT_EXIT treats it as a
        // regex.
        EXPECT_EXIT(
            {
                set_argv({(std::string("--playbackmode=") + m.value).c_str(), "--playbackfile=precious"});
                read_options();
            },
            testing::ExitedWithCode(2),
            "option --playbackmode: invalid choice: '" + std::string(m.reported) +
                "' \\(choose from 'record', 'render', 'replay', 'replayeveryframe', 'single_thread'\\)\n")
            << m.value;
    }
}

// A mode typed as a command, without --playbackmode=, would record over the
// file meant for replay.
TEST(Options, AWordThatIsNoOptionIsAUsageError) {
    struct stray {
        std::initializer_list<char const*> args;
        char const* reported;
    };
    // The cases are a bare word, a word after a flag that takes no value, a word after a complete
    // option, and a word after the separate-word form; with two stray words only the first is
    // reported.
    for (stray const& c : {
             stray{{"replay", "--playbackfile=precious"}, "replay"},
             stray{{"--joystick", "extra", "--playbackfile=precious"}, "extra"},
             stray{{"--playbackmode=replay", "replay", "--playbackfile=precious"}, "replay"},
             stray{{"--playbackmode", "replay", "replay", "--playbackfile", "precious"}, "replay"},
             stray{{"--playbackfile=precious", "first", "second"}, "first"},
             // After "--" every word is an argument, an option's name too.
             stray{{"--", "--playbackfile=precious"}, "--playbackfile=precious"},
         }) {
        // The pattern expects the usage text, a blank line, then the program name and the error on
        // its own line.
        EXPECT_EXIT(
            {
                set_argv(c.args);
                read_options();
            },
            testing::ExitedWithCode(2), std::string("^Usage: .*\n\n.*: error: not an option: '") + c.reported + "'\n")
            << *c.args.begin() << " " << c.reported;
    }
}
