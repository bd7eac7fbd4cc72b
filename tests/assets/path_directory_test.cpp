/*
 * Checks path_directory against a table of file names and the directory each must give, from plain
 * relative paths to empty input, bare or doubled leading slashes and the "//:" prefix.
 */
#include "assets/path_directory.hpp"

#include <gtest/gtest.h>

namespace {

TEST(path_directory, follows_the_old_path_class_rules) {
    struct {
        char const* file;
        char const* directory;
    } const cases[] = {
        {"data/dwarf/dwarfframes2.mm3d", "data/dwarf/"},
        {"dwarfframes2.mm3d", ""},
        {"", ""},
        {"data/dwarf/", "data/dwarf"},
        {"/", ""},
        {"//", ""},
        {"//x.mm3d", ""},
        {"/x.mm3d", "/"},
        {"/a/x.mm3d", "/a/"},
        {"//:data/x.mm3d", "data/"},
        {"//://", ""},
        {"//:x.mm3d", ""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(path_directory(c.file), c.directory) << c.file;
}

} // namespace
