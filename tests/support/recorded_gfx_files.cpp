// Linked into a test program in place of core's gfx_files.cpp.
#include "tests/support/recorded_gfx_files.hpp"

#include "core/gfx.hpp"

namespace recorded_gfx_files {

std::vector<std::pair<std::string, int>> textures;
std::vector<std::string> screenshots;

} // namespace recorded_gfx_files

namespace gfx {

texture::texture(std::string const& file, int flag) { recorded_gfx_files::textures.emplace_back(file, flag); }

void save_screenshot(std::string const& file) { recorded_gfx_files::screenshots.push_back(file); }

} // namespace gfx
