/*
 * Takes the directory part of a path by string rules alone and keeps the trailing slash, so
 * texture names can be appended to it.
 */
#include "assets/path_directory.hpp"

std::string path_directory(std::string const& file) {
    std::string name = file;
    if (name.compare(0, 3, "//:") == 0)
        name.erase(0, 3);

    if (name == "//")
        return "";
    // A name ending in '/' is itself a directory, so "data/" gives "data".
    if (!name.empty() && name.back() == '/')
        return name.substr(0, name.size() - 1);

    std::string::size_type last = name.rfind('/');
    if (last == std::string::npos)
        return "";
    // "//x": the slashes name the root, not a directory.
    if (last == 1 && name[0] == '/')
        return "";
    return name.substr(0, last + 1);
}
