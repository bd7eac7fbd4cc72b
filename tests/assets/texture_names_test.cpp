// The texture files a Misfit model names: the model's directory, by the old
// path class's rule, followed by each name as the file holds it.
#include "assets/frame_anim_geom.hpp"
#include "script/pyfunctions.hpp"
#include "tests/script/mm3d_builder.hpp"
#include "tests/support/recorded_gfx_files.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using named = std::vector<std::pair<std::string, int>>;

// The textures the model's geometry makes, and the names the file holds.
std::pair<named, std::vector<std::string>> textures_of(std::string const& file) {
    recorded_gfx_files::textures.clear();
    frame_anim_geom g(file);
    return {recorded_gfx_files::textures, g.texture_paths};
}

TEST(misfit_textures, are_named_from_the_models_directory) {
    EXPECT_EQ(textures_of("data/dwarf/dwarfframes2.mm3d").first,
              (named{{"data/dwarf/dwarf_skin.png", 0}, {"data/dwarf/dwarf_tunic.png", 0}}));

    // Names with a NUL inside, or NULs filling their field, are kept whole.
    pyf::exec(test_support::mm3d_builder);
    pyf::exec("import os\n"
              "os.makedirs('assets_test_textures/sub', exist_ok=True)\n"
              "textured = mm3d(over={'External textures': var([texture(b'skins\\\\dwarf\\\\skin.png'), "
              "texture(b'a\\0b.png', size=12)])})\n"
              "write_model('assets_test_textures/sub/m.mm3d', textured)\n"
              "write_model('assets_test_textures.mm3d', textured)\n");
    std::string const nul_inside("a\0b.png\0\0", 9);
    struct {
        char const* file;
        std::string directory;
    } const cases[] = {
        {"assets_test_textures/sub/m.mm3d", "assets_test_textures/sub/"},
        {"assets_test_textures.mm3d", ""},
    };
    for (auto const& c : cases) {
        auto const made = textures_of(c.file);
        EXPECT_EQ(made.first, (named{{c.directory + "skins/dwarf/skin.png", 0}, {c.directory + nul_inside, 0}}))
            << c.file;
        EXPECT_EQ(made.second, (std::vector<std::string>{"skins/dwarf/skin.png", nul_inside})) << c.file;
    }
    pyf::exec("import shutil\nshutil.rmtree('assets_test_textures')\nos.remove('assets_test_textures.mm3d')\n");
}

} // namespace
