#include "loop/run_directory.hpp"

#include "core/fatal_exit.hpp"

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

std::string working_directory() {
    std::error_code failed;
    std::filesystem::path const here = std::filesystem::current_path(failed);
    return failed ? std::string("the working directory") : here.string();
}

} // namespace

void require_run_directory() {
    std::string const missing = missing_directories();
    if (missing.empty())
        return;
    std::cerr << "game: " << missing << " in " << working_directory()
              << "; the program runs from the directory that holds data/ and pyt/" << std::endl;
    fatal_exit(-1);
}
