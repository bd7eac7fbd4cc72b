#include "loop/run_directory.hpp"

#include "core/fatal_exit.hpp"

#include <patchlevel.h>

#include <filesystem>
#include <iostream>
#include <string>

namespace {

// "no data/ and no pyt/", or the one that is missing; empty when none is.
std::string missing_directories() {
    std::string missing;
    for (char const* dir : {"data", "pyt"}) {
        std::error_code ignored;
        if (std::filesystem::is_directory(dir, ignored))
            continue;
        missing += missing.empty() ? "no " : " and no ";
        missing += std::string(dir) + "/";
    }
    return missing;
}

std::string const python_version = std::to_string(PY_MAJOR_VERSION) + "." + std::to_string(PY_MINOR_VERSION);
// Where the interpreter takes its standard library from, with the home pyt/.
std::string const standard_library = "pyt/lib/python" + python_version;

// The file by which the interpreter knows its standard library, as source or
// compiled only.
bool has_standard_library() {
    for (char const* landmark : {"/os.py", "/os.pyc"}) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(standard_library + landmark, ignored))
            return true;
    }
    return false;
}

std::string working_directory() {
    std::error_code failed;
    std::filesystem::path const here = std::filesystem::current_path(failed);
    return failed ? std::string("the working directory") : here.string();
}

[[noreturn]] void refuse(std::string const& missing, std::string const& remedy) {
    fatal_report(std::cerr, "game: " + missing + " in " + working_directory() + "; " + remedy + "\n");
}

} // namespace

void require_run_directory() {
    std::string const missing = missing_directories();
    if (!missing.empty())
        refuse(missing, "the program runs from the directory that holds data/ and pyt/");
    if (!has_standard_library())
        refuse("no " + standard_library + "/os.py",
               standard_library + " must hold the standard library of Python " + python_version);
}
