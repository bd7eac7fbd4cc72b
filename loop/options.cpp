/*
 * Runs the options script and copies the few values the loops read often into the settings record.
 */
#include "loop/options.hpp"

#include "core/settings.hpp"
#include "script/embedded_texts.hpp"
#include "script/pyfunctions.hpp"

#include <iostream>
#include <map>
#include <string>

namespace {

// The options script admits no other name.
int mode_named(std::string const& name) {
    static std::map<std::string, int> const modes{
        {"record", record},
        {"render", render},
        {"replay", replay},
        {"replayeveryframe", replayeveryframe},
        {"single_thread", single_thread},
    };
    // An unlisted name throws std::out_of_range.
    return modes.at(name);
}

} // namespace

pyf::pydict read_options() {
    pyf::exec(pyf::texts::options);
    // The attributes of the first item that opt() returns, as a dictionary.
    pyf::pydict options(pyf::eval(std::string("opt()[0].__dict__")));
    // From here on bools print as true and false on standard output.
    std::cout << std::boolalpha;
    the_settings.session_id = boost::python::extract<std::string>(pyf::eval(std::string("session_id")))();
    the_settings.playbackmode = mode_named(options.get_fs_string("playbackmode"));
    the_settings.invert_yaxis = options.get_bool("invert_yaxis");
    return options;
}

// Needs read_options first, since it reads the session id; an id "abc" gives "record/abc".
std::string default_playback_file() { return "record/" + the_settings.session_id; }
