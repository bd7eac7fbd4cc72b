#pragma once
#include <stdexcept>
#include <string>

// A model file whose data breaks a limit the geometry relies on. The message
// names the file and the limit; nothing catches it, so start-up ends with it.
class model_error : public std::runtime_error {
public:
    model_error(std::string const& file, std::string const& limit)
        : std::runtime_error(file + ": " + limit) {}
};
