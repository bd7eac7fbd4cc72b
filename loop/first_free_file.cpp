#include "loop/first_free_file.hpp"

#include <cerrno>

#include <fcntl.h>

int create_first_free(std::string const& name, std::string& created) {
    created = name;
    for (int n = 2;; ++n) {
        // The mode a stream's open gives a new file, less the umask.
        int const fd = open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        created = name + "-" + std::to_string(n);
    }
}
