#pragma once
#include <string>

// The directory part of a model file's name, to which the model's texture
// names are appended as they stand: "data/dwarf/m.mm3d" gives "data/dwarf/".
// It keeps the rules of the old Boost.Filesystem path class that the model
// files were laid out by, "//:" prefix and "//" root included.
std::string path_directory(std::string const& file);
