#include "core/settings.hpp"
#include "loop/options.hpp"
#include "script/pyfunctions.hpp"
#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iostream>
#include <string>

namespace {

// The command line the options script parses.
void set_argv(std::initializer_list<char const*> args) {
    std::string list = "import sys\nsys.argv = ['game'";
    for (char const* a : args)
        list += std::string(", '") + a + "'";
    pyf::exec((list + "]\n").c_str());
}

} // namespace

TEST(Options, WithoutArgumentsRecordToTheSessionFileWithEveryFlagOff) {
    set_argv({});
    pyf::pydict options = read_options();
    EXPECT_EQ(the_settings.playbackmode, record);
    EXPECT_TRUE(the_settings.invert_yaxis);
    ASSERT_EQ(the_settings.session_id.size(), std::string("2026-12-15_19:56:07").size());
    EXPECT_EQ(the_settings.session_id[4], '-');
    EXPECT_EQ(the_settings.session_id[10], '_');
    EXPECT_EQ(options.get_string("playbackfile"), "record/" + the_settings.session_id);
    for (char const* flag : {"gui", "loadstate", "hz", "joystick", "vsync", "startpaused", "fourcams", "fullscreen"})
        EXPECT_FALSE(options.get_bool(flag)) << flag;
    EXPECT_EQ(boost::python::len(options.d), 11);
}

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
             case_{{"--playbackmode=nosuchmode"}, record, true},
             case_{{"--noinvert_yaxis", "stray-argument"}, record, false},
         }) {
        set_argv(c.args);
        pyf::pydict options = read_options();
        EXPECT_EQ(the_settings.playbackmode, c.mode) << *c.args.begin();
        EXPECT_EQ(the_settings.invert_yaxis, c.invert) << *c.args.begin();
    }
    set_argv({"--playbackmode=replay", "--playbackfile=run1", "--fourcams", "--startpaused", "--joystick"});
    pyf::pydict options = read_options();
    EXPECT_EQ(options.get_string("playbackfile"), "run1");
    EXPECT_TRUE(options.get_bool("fourcams"));
    EXPECT_TRUE(options.get_bool("startpaused"));
    EXPECT_TRUE(options.get_bool("joystick"));
}

TEST(Options, StringsComeBackAsTheCommandLinesBytes) {
    // What the interpreter makes of a byte 0xff that does not decode.
    set_argv({"--playbackmode=replay\\udcff", "--playbackfile=record/no\\udcffsuch"});
    pyf::pydict options = read_options();
    EXPECT_EQ(the_settings.playbackmode, record);
    EXPECT_EQ(options.get_fs_string("playbackfile"), "record/no\xffsuch");
}

TEST(Options, BoolsPrintAsWordsAfterwards) {
    set_argv({});
    read_options();
    std::ostringstream os;
    os.flags(std::cout.flags());
    os << true;
    EXPECT_EQ(os.str(), "true");
}

TEST(Options, TheParserEndsTheProcessOnABadOptionAndAfterTheHelp) {
    child_result const bad = run_in_child([] {
        set_argv({"--nosuchoption"});
        read_options();
        std::cout << "went on";
    });
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out.find("went on"), std::string::npos);

    child_result const missing_value = run_in_child([] {
        set_argv({"--playbackmode"});
        read_options();
    });
    EXPECT_EQ(missing_value.status, 2);

    child_result const help = run_in_child([] {
        set_argv({"--help"});
        read_options();
        std::cout << "went on";
    });
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("record (default), replay, replayeveryframe, render"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("went on"), std::string::npos);
}
