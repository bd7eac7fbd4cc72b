#pragma once
#include <string>
#include <utility>
#include <vector>

// A test program that links recorded_gfx_files.cpp gets these versions of the
// hooks that name files: instead of doing nothing they keep every name, in
// the order of the calls.
namespace recorded_gfx_files {

// The file and flag of every texture made.
extern std::vector<std::pair<std::string, int>> textures;
// Every name handed to gfx::save_screenshot.
extern std::vector<std::string> screenshots;

} // namespace recorded_gfx_files
