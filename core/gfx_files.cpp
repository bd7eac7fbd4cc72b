// The hooks that name files: a test program links its own versions of these
// in place of this file, to see the names the system forms.
#include "core/gfx.hpp"

namespace gfx {

texture::texture(std::string const&, int) {}

void save_screenshot(std::string const&) {}

} // namespace gfx
