#pragma once
#include <string>

// Creates the file name, or, when a file of that name exists, the first of
// name-2, name-3, ... that does not, each with O_CREAT | O_EXCL: of runs that
// race for a name each one creates a file of its own. Returns the descriptor,
// open for writing, and sets created to the name made; -1, errno set, when a
// name cannot be created for another reason than that it is taken (a missing
// directory, no permission).
int create_first_free(std::string const& name, std::string& created);
